// The body of a card, under what is printed on it. Each is painted into a card of `size` whose corner is at (0, 0).
#pragma once

#include "kit/cards/CardArt.h"

namespace zelk::CardPlate {

/// A card's height for its width.
QSize sizeFor(int width);
QPainterPath outline(QSizeF size);

/// The gradient, the glows and the rings. They fill the whole rectangle: the corners are cut later.
void paintBody(QPainter& painter, QSizeF size, const CardArt::Palette& palette);
/// A light that adds to what is there. `centre` runs from (0, 0) to (1, 1).
void paintSheen(QPainter& painter, QSizeF size, QPointF centre, double strength);
/// The fine bright line along the edge.
void paintRim(QPainter& painter, QSizeF size);
void paintChip(QPainter& painter, const QRectF& box);

}  // namespace zelk::CardPlate
