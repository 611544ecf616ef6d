// Describes the kit's elements to screen readers, and lets those press its buttons.
#pragma once

class QString;
class QWidget;

namespace zelk {

void installAccessibility();

/// Tells a listening screen reader that what the widget says, or its state, is different now.
void announceText(QWidget* widget);
void announceChecked(QWidget* widget);

/// Names those controls in `widget` that have no name of their own, after the label that stands beside them.
void labelControls(QWidget* widget, const QString& label);

}  // namespace zelk
