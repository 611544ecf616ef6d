/*
 * Draws a card in space out of pictures made in layers. `paint` turns the pose into a projection,
 * draws a blurred shadow of the projected outline, then draws the picture from `face` through that
 * same projection. `face` stacks the brand's plate, the sheen, the print of the visible side and a
 * mask for the corners, which line up because `layer` makes them at one size and scale. Print and
 * mask are kept until something they read changes, and plates go through the pixmap cache, while
 * sheen and shadow are made anew at each painting.
 */
#include "kit/cards/CardScene.h"

#include "kit/cards/CardPlate.h"

#include <QPixmapCache>
#include <QtMath>

namespace zelk {
namespace {

/// A clear border around each picture, from which a slanted edge gets its smoothing.
constexpr int border = 2;
constexpr double shadowBlur = 16;
/// A shadow has no detail, so its picture is coarse, and blurring that takes next to no time.
constexpr double shadowScale = 0.25;

/// A turn about an axis through the origin, seen from `distance`. A positive angle takes the right or top edge away.
QTransform turned(double degrees, Qt::Axis axis, double distance)
{
    const double along = std::cos(qDegreesToRadians(degrees));
    const double depth = std::sin(qDegreesToRadians(degrees)) / distance;
    // The third column gives the divisor, so farther points shrink toward the axis. At 30 degrees
    // from a distance of 600, x = 150 lands at 129.9 / 1.125 = 115.5, but x = -150 at -129.9 /
    // 0.875 = -148.5.
    return axis == Qt::YAxis ? QTransform(along, 0, depth, 0, 1, 0, 0, 0, 1)
                             : QTransform(1, 0, 0, 0, along, -depth, 0, 0, 1);
}

bool showsBack(const CardPose& pose)
{
    return pose.turn >= 90;
}

}  // namespace

CardScene::CardScene(int width)
    : m_size(CardPlate::sizeFor(width))
    , m_front([this] {
        return layer([this](QPainter& painter) {
            CardPlate::paintRim(painter, m_size);
            CardPrint::paintFront(painter, m_size, card(), brandChange(), numberChange());
        });
    })
    , m_back([this] {
        return layer([this](QPainter& painter) {
            CardPlate::paintRim(painter, m_size);
            CardPrint::paintBack(painter, m_size, card(), cvcChange());
        });
    })
    , m_corners([this] {
        return layer([this](QPainter& painter) { painter.fillPath(CardPlate::outline(m_size), Qt::black); });
    })
{
}

QMargins CardScene::reach() const
{
    const int nearEdge = m_size.width() / 8;
    // A width of 320 gives 40 above and 84 below, where the shadow falls; at 200 the top stays at
    // 32.
    return {48, std::max(nearEdge, 32), 48, 44 + nearEdge};
}

void CardScene::paint(QPainter& painter, QPointF corner, const CardPose& pose)
{
    // On a coarse screen the pictures have twice its pixels, so that they stay crisp when slanted.
    const double screen = painter.device()->devicePixelRatio();
    m_scale = screen < 2 ? 2 * screen : screen;

    const double width = m_size.width();
    const QPointF middle = QRectF({}, m_size).center();
    // The factors apply from left to right, so the middle has to reach the origin first. The back
    // takes off 180 degrees: at a turn of 180 it lies flat and reads unmirrored.
    const QTransform projection = QTransform::fromTranslate(-middle.x(), -middle.y())
        * turned(showsBack(pose) ? pose.turn - 180 : pose.turn, Qt::YAxis, width / 0.5)
        * turned(-9 * pose.lean.y(), Qt::XAxis, width / 0.6) * turned(12 * pose.lean.x(), Qt::YAxis, width / 0.6);
    const QRectF area = QRectF({}, m_size) + reach();
    const QPointF shadowOffset(-14 * pose.lean.x(), 14 - 8 * pose.lean.y());

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(corner);
    // The outline is already projected, so the shadow goes down before the painter is slanted, and
    // its blur stays even.
    painter.drawImage(area, shadow(projection.map(CardPlate::outline(m_size)).translated(middle + shadowOffset), area));
    painter.translate(middle);
    painter.setTransform(projection, true);
    painter.drawImage(QRectF({}, m_size) + (QMarginsF() + border), face(pose));
    painter.restore();
}

QImage CardScene::layer(const std::function<void(QPainter&)>& draw) const
{
    QImage image(m_size.grownBy(QMargins() + border) * m_scale(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_scale());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(border, border);
    draw(painter);
    return image;
}

QImage CardScene::plate(const QString& brand) const
{
    const QString key = QString::asprintf("card plate %d %g ", m_size.width(), m_scale()) + brand;
    QPixmap picture;
    // The cache may drop a picture at any time, and a miss simply draws it again.
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap::fromImage(
            layer([&](QPainter& painter) { CardPlate::paintBody(painter, m_size, CardArt::palette(brand)); }));
        QPixmapCache::insert(key, picture);
    }
    return picture.toImage();
}

QImage CardScene::face(const CardPose& pose) const
{
    constexpr QPointF restingSheen(0.15, 0);
    QImage image = plate(card().brand);
    QPainter painter(&image);
    // The new plate lies beneath at full strength while the old one fades above it: at a progress
    // of 0.25 the old is drawn at 0.75.
    if (brandChange().progress < 1) {
        painter.setOpacity(1 - brandChange().progress);
        painter.drawImage(0, 0, plate(brandChange().before));
        painter.setOpacity(1);
    }

    // Both the lean and the hover set out from zero, so the sheen travels straight from its rest to the pointer.
    const QPointF sheen = restingSheen + pose.hover * (QPointF(0.5, 0.5) - restingSheen) + pose.lean;
    painter.translate(border, border);
    CardPlate::paintSheen(painter, m_size, sheen, std::lerp(0.08, 0.2, pose.hover));
    // The remaining layers contain the border themselves, and would sit 2 units off if the shift
    // stayed.
    painter.resetTransform();

    painter.drawImage(0, 0, showsBack(pose) ? m_back() : m_front());
    // Keeps what is painted so far only where the mask is opaque, so this must come last to trim
    // plate, sheen and print alike.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, m_corners());
    return image;
}

QImage CardScene::shadow(const QPainterPath& outline, const QRectF& area) const
{
    const Color before = CardArt::palette(brandChange().before).lower;
    const Color color = before.mixed(CardArt::palette(card().brand).lower, brandChange().progress);
    QImage image((area.size() * shadowScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture's size was rounded to whole pixels, so the scale is taken from the result, not
    // from `shadowScale`.
    painter.scale(image.width() / area.width(), image.height() / area.height());
    painter.fillPath(outline.translated(-area.topLeft()), color.opacity(0.55).resolved());
    painter.end();
    return blurred(image, shadowBlur * shadowScale);
}

}  // namespace zelk
