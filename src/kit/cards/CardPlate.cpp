/*
 * Paints the parts of a card that carry no text: the coloured body, the moving light, the rim and
 * the chip. Sizes are shares of the card's width, so a card looks alike at any size, apart from
 * fine lines, which keep their thickness. The functions share no state; the caller picks the order
 * and clips the body and the sheen, which fill the whole rectangle, to `outline`.
 */
#include "kit/cards/CardPlate.h"

#include <numbers>

namespace zelk::CardPlate {
namespace {

constexpr double cornerShare = 0.048;

QLinearGradient diagonal(const QRectF& box, const QGradientStops& stops)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setStops(stops);
    return gradient;
}

/// A blurred disc. Its edge fades as the normal distribution does, so a gradient draws it without any blurring.
void paintGlow(QPainter& painter, const QRectF& plate, QPointF centre, double radius, double blur, Color color)
{
    constexpr int steps = 24;
    // `blur` is the standard deviation of the fade. Three of them beyond the edge, only about 0.1%
    // of the colour is left, so the end of the gradient does not show.
    QRadialGradient glow(centre, radius + 3 * blur);
    for (int step = 0; step <= steps; ++step) {
        const double beyondEdge = glow.radius() * step / steps - radius;
        // The share of the normal distribution that lies further out: nearly 1 deep inside the
        // disc, exactly one half at its edge, nearly 0 at the end.
        glow.setColorAt(double(step) / steps, color.opacity(std::erfc(beyondEdge / blur / std::numbers::sqrt2) / 2));
    }
    painter.fillRect(plate, glow);
}

}  // namespace

QSize sizeFor(int width)
{
    // A width of 300 gives 189.2, so a height of 189.
    return {width, qRound(width / 1.586)};
}

QPainterPath outline(QSizeF size)
{
    return roundedPath({{}, size}, cornerShare * size.width());
}

void paintBody(QPainter& painter, QSizeF size, const CardArt::Palette& palette)
{
    const QRectF plate({}, size);
    const double width = size.width();
    // Offsets are shares of the card's sides, counted from its middle. On a card of 400 by 252,
    // (0.42, -0.55) is the point (368, -12.6), so the first glow has its centre above the top edge
    // and only part of it falls on the plate.
    const auto fromCentre = [&](double x, double y) { return plate.center() + QPointF(x * width, y * size.height()); };
    const Color accent = palette.accent;

    painter.fillRect(plate, diagonal(plate, {{0, palette.upper}, {1, palette.lower}}));
    paintGlow(painter, plate, fromCentre(0.42, -0.55), 0.475 * width, 0.13 * width, accent.opacity(0.55));
    paintGlow(painter, plate, fromCentre(-0.38, 0.62), 0.35 * width, 0.12 * width, accent.opacity(0.22));
    for (int ring = 0; ring < 16; ++ring) {
        // On a card 400 wide the radii run from 44 to 269 in steps of 15, while the opacity falls
        // from 0.05 to 0.02.
        const double radius = (0.22 + 0.075 * ring) * width / 2;
        painter.setPen(QPen(Tint::white.opacity(0.05 - 0.002 * ring).resolved(), 0.6));
        painter.drawEllipse(fromCentre(0.4, 0.42), radius, radius);
    }
}

void paintSheen(QPainter& painter, QSizeF size, QPointF centre, double strength)
{
    QRadialGradient sheen({centre.x() * size.width(), centre.y() * size.height()}, 0.75 * size.width());
    sheen.setStops({{0, Qt::white}, {1, Qt::black}});  // the same stops in every frame: Qt keeps their table
    painter.save();
    // In this mode colours are added: the white centre brightens what is there and the black edge
    // adds nothing to it. The strength goes into the painter's opacity, which leaves the stops
    // alone.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setOpacity(strength);
    painter.fillRect(QRectF({}, size), sheen);
    painter.restore();
}

void paintRim(QPainter& painter, QSizeF size)
{
    const QRectF plate({}, size);
    const auto white = [](double opacity) { return Tint::white.opacity(opacity); };
    // Moved in by half the pen's width, so the line lies wholly on the plate. The corner radius
    // shrinks by the same 0.5 to stay parallel to the outline: 19.2 becomes 18.7 at a width of
    // 400.
    painter.strokePath(roundedPath(plate - (QMarginsF() + 0.5), cornerShare * size.width() - 0.5),
        QPen(diagonal(plate, {{0, white(0.32)}, {0.5, white(0.06)}, {1, white(0.14)}}), 1));
}

void paintChip(QPainter& painter, const QRectF& box)
{
    constexpr QLineF tracks[] = {{0, 0.33, 0.36, 0.33}, {0.64, 0.33, 1, 0.33}, {0, 0.66, 0.36, 0.66},
        {0.64, 0.66, 1, 0.66}, {0.5, 0, 0.5, 0.22}, {0.5, 0.78, 0.5, 1}};
    // Maps shares of the chip, from 0 to 1, to its box. The tracks run from the edges of the chip
    // to the sides of the contact in its middle.
    const QTransform inBox(box.width(), 0, 0, box.height(), box.left(), box.top());
    QPainterPath contacts = roundedPath(inBox.mapRect(QRectF(0.36, 0.22, 0.28, 0.56)), 3);
    for (const QLineF& track : tracks) {
        contacts.moveTo(inBox.map(track.p1()));
        contacts.lineTo(inBox.map(track.p2()));
    }

    const double radius = 0.16 * box.width();
    paintShadow(painter, box, radius, {Tint::black.opacity(0.25), 1, 1});
    painter.fillPath(roundedPath(box, radius),
        diagonal(box, {{0, QColor(243, 223, 162)}, {0.5, QColor(201, 165, 90)}, {1, QColor(232, 207, 138)}}));
    // Flat caps end the tracks exactly at the chip's edge; other caps would stick out beyond it.
    painter.strokePath(contacts, QPen(Tint::black.opacity(0.28).resolved(), 0.8, Qt::SolidLine, Qt::FlatCap));
    strokeRounded(painter, box, radius, Tint::black.opacity(0.2), 0.5);
}

}  // namespace zelk::CardPlate
