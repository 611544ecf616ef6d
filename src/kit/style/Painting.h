// The shapes that everything is drawn with: smooth rounded rectangles, their borders and their shadows.
#pragma once

#include "kit/style/Color.h"

#include <QImage>
#include <QMargins>
#include <QPainterPath>

class QPainter;

namespace zelk {

/// As a corner radius: as round as the shape allows, which makes a square a circle.
inline constexpr double capsule = 1e6;

struct Shadow {
    Color color;
    double radius = 0;
    double down = 0;

    /// How far it reaches beyond the shape that casts it.
    QMargins reach() const;
};

/// A rectangle with continuous corners.
QPainterPath roundedPath(const QRectF& rect, double radius);

void fillRounded(QPainter& painter, const QRectF& rect, double radius, Color color);
/// The line lies wholly inside the rectangle.
void strokeRounded(QPainter& painter, const QRectF& rect, double radius, Color color, double width = 1);
/// Paints only what falls outside the shape. The blur is cached.
void paintShadow(QPainter& painter, const QRectF& rect, double radius, const Shadow& shadow);
/// Cast by whatever `draw` paints within `rect`. The blur is worked out each time, so this is for small things.
void paintShadowOf(
    QPainter& painter, const QRectF& rect, const Shadow& shadow, const std::function<void(QPainter&)>& draw);

/// Close to a Gaussian blur with a deviation of `pixels`.
QImage blurred(const QImage& image, double pixels);

}  // namespace zelk
