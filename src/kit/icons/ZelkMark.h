// The application's mark: the letters e and k, twice each, in a square.
#pragma once

#include <QIcon>
#include <QPainterPath>

#include <functional>

namespace zelk::ZelkMark {

/// The mark for the menu bar, 16 points and sharp at the sizes that trays ask for, in the colour `ink`.
/// `active` cuts the letters out of a rounded square; `faded` draws it at 40 %.
QIcon menuBar(bool active, bool faded, const QColor& ink = Qt::black);

/// The application's own icon, in colour.
QIcon applicationIcon();

/// Adds the four letters to a path, together `height` tall.
void letters(qreal height, QPointF center, QPainterPath& path);

/// Adds an outline written in the absolute SVG commands M, L, H, V, Q and Z. Any other command ends it.
void append(const QString& outline, QPainterPath& path, const std::function<QPointF(QPointF)>& map);

}  // namespace zelk::ZelkMark
