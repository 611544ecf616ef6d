// Describes the kit's elements to screen readers, and lets those press its buttons.
#pragma once

class QString;
class QWidget;

namespace zelk {

void installAccessibility();

/// Tells a listening screen reader that what the widget says, or its state, is different now.
void announceText(QWidget* widget);
void announceChecked(QWidget* widget);
void announceExpanded(QWidget* widget);
void announceValue(QWidget* widget, double value);
/// Has a screen reader say what a notification says now, as if it had just appeared.
void announceNotice(QWidget* widget);

/// Names those controls in `widget` that have no name of their own, after the label that stands beside them.
void labelControls(QWidget* widget, const QString& label);

/// Gives a control the name that a screen reader reads; a field's placeholder then describes it instead.
void nameControl(QWidget* control, const QString& name);
/// A field's placeholder names it until something else does, and describes it from then on unless its help does.
void speakPlaceholder(QWidget* input, const QString& placeholder);

}  // namespace zelk
