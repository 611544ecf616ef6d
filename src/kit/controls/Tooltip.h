// Tooltips. Every widget's `toolTip()` is shown through these, verbatim, wrapped and bounded.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace zelk {

void installTooltips();

/// Shows `text` near a point of the screen until the pointer leaves `owner`, or a key or button is pressed.
void showTooltip(QWidget* owner, const QString& text, QPoint position);
void hideTooltip();

}  // namespace zelk
