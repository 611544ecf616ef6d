#include "kit/style/Painting.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace zelk {
namespace {

/// Averages each row over a window of `2 * reach + 1` pixels and writes it as a column.
QImage averagedAndTransposed(const QImage& source, int reach)
{
    QImage result(source.height(), source.width(), source.format());
    uchar* const out = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const uchar* const row = source.constScanLine(y);
        for (int channel = 0; channel < 4; ++channel) {
            int sum = 0;
            for (int x = -reach; x < width; ++x) {
                if (x + reach < width)
                    sum += row[4 * (x + reach) + channel];
                if (x - reach > 0)
                    sum -= row[4 * (x - reach - 1) + channel];
                if (x >= 0)
                    out[x * stride + 4 * y + channel] = uchar((sum + reach) / (2 * reach + 1));
            }
        }
    }
    return result;
}

int spread(const Shadow& shadow)
{
    return int(std::ceil(2 * shadow.radius));
}

}  // namespace

QMargins Shadow::reach() const
{
    const int all = spread(*this);
    return {all, std::max(0, all - int(down)), all, all + int(std::ceil(down))};
}

QPainterPath roundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    const double half = std::min(rect.width(), rect.height()) / 2;
    radius = std::min(radius, half);
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    // The curve sets in earlier than a circle's, and passes through the same point on the diagonal.
    const double start = std::min(1.25 * radius, half);
    const double handle = (2.343 * radius - start) / 3;
    const auto corner = [&](QPointF tip, QPointF back, QPointF onward) {
        path.lineTo(tip + back * start);
        path.cubicTo(tip + back * handle, tip + onward * handle, tip + onward * start);
    };
    path.moveTo(rect.left() + start, rect.top());
    corner(rect.topRight(), {-1, 0}, {0, 1});
    corner(rect.bottomRight(), {0, -1}, {-1, 0});
    corner(rect.bottomLeft(), {1, 0}, {0, -1});
    corner(rect.topLeft(), {0, 1}, {1, 0});
    path.closeSubpath();
    return path;
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, Color color)
{
    if (const QColor resolved = color; resolved.alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(rect, radius), resolved);
    }
}

void strokeRounded(QPainter& painter, const QRectF& rect, double radius, Color color, double width)
{
    if (const QColor resolved = color; resolved.alpha() > 0) {
        QPainterPath band = roundedPath(rect, radius);
        band.addPath(roundedPath(rect.adjusted(width, width, -width, -width), radius - width));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(band, resolved);
    }
}

void paintShadow(QPainter& painter, const QRectF& rect, double radius, const Shadow& shadow)
{
    const QColor color = shadow.color;
    if (color.alpha() == 0 || rect.isEmpty())
        return;
    const double scale = painter.device()->devicePixelRatioF();
    const int margin = spread(shadow) + int(std::ceil(std::abs(shadow.down)));
    const QString key = QString::asprintf("shadow %g %g %g %g %g %x %g", rect.width(), rect.height(), radius,
        shadow.radius, shadow.down, color.rgba(), scale);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QRectF shape(QPointF(margin, margin), rect.size());
        QImage image(
            (shape.size().grownBy(QMarginsF() + margin) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter cast(&image);
        fillRounded(cast, shape.translated(0, shadow.down), radius, color);
        cast.end();
        image = blurred(image, 0.75 * shadow.radius * scale);
        cast.begin(&image);
        cast.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        fillRounded(cast, shape.adjusted(0.5, 0.5, -0.5, -0.5), radius, Qt::black);
        cast.end();
        picture = QPixmap::fromImage(image);
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(rect.topLeft() - QPointF(margin, margin), picture);
}

void paintShadowOf(
    QPainter& painter, const QRectF& rect, const Shadow& shadow, const std::function<void(QPainter&)>& draw)
{
    if (shadow.color == Color())
        return;
    const double scale = painter.device()->devicePixelRatioF();
    const QRectF area = rect + (QMarginsF() + spread(shadow));
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter cast(&image);
    cast.setRenderHint(QPainter::Antialiasing);
    cast.translate(-area.topLeft());
    draw(cast);
    cast.setCompositionMode(QPainter::CompositionMode_SourceIn);
    cast.fillRect(area, shadow.color.resolved());
    cast.end();
    painter.drawImage(area.topLeft() + QPointF(0, shadow.down), blurred(image, 0.75 * shadow.radius * scale));
}

QImage blurred(const QImage& image, double pixels)
{
    if (image.isNull() || pixels <= 0)
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int passes = pixels < 1.4 ? 1 : 3;
    const int reach = std::max(1, qRound(pixels - 0.5));
    for (int pass = 0; pass < 2 * passes; ++pass)
        result = averagedAndTransposed(result, reach);
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

}  // namespace zelk
