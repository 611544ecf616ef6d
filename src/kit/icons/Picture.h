// What the icons have in common: a view that is one square drawing, and the ways to put an image into a square.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `paint` may reach `overflow` beyond the square, which takes no room. Properties that it reads are followed.
View picture(int side, Paint paint, QMargins overflow = {});
/// An image in a square. A null one takes no room.
View imageView(const QImage& image, int side);

/// Stretches an image over the box, smoothly, with its corners rounded by `radius`.
void paintImage(QPainter& painter, const QRectF& box, const QImage& image, double radius = 0);
/// The first character of a name in upper case, optically centred.
void paintInitial(QPainter& painter, const QRectF& box, const QString& name, const Font& font, Color ink);
/// A symbol as it stands beside text of this font, centred.
void paintGlyph(QPainter& painter, const QRectF& box, const QString& symbol, const Font& font, Color ink);

}  // namespace zelk
