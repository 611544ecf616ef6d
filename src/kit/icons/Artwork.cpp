/*
 * Draws SVG pictures from the resources, tinted if asked, by way of pixmaps kept in QPixmapCache.
 * A file is parsed once and its renderer reused, while each size, tint and position within a pixel
 * gets a pixmap of its own.
 */
#include "kit/icons/Artwork.h"

#include <QFile>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace zelk {
namespace {

QSvgRenderer* renderer(const QString& name)
{
    const QString path = ":/assets/" + name + ".svg";
    // The application owns the renderers and finds them by path. A file that cannot be parsed is
    // kept as well, so callers have to ask `isValid`.
    if (auto* known = qApp->findChild<QSvgRenderer*>(path, Qt::FindDirectChildrenOnly))
        return known;
    if (!QFile::exists(path))
        return nullptr;
    auto* loaded = new QSvgRenderer(path, qApp);
    loaded->setObjectName(path);
    return loaded;
}

}  // namespace

Artwork::Artwork(QString name)
    : m_name(std::move(name))
{
}

std::optional<Artwork> Artwork::named(const QString& name)
{
    // `paint` uses the renderer without a check, so this is where a missing or broken file is
    // turned away.
    const QSvgRenderer* file = renderer(name);
    return file && file->isValid() ? std::optional(Artwork(name)) : std::nullopt;
}

Artwork Artwork::tinted(const QColor& colour) const
{
    Artwork copy = *this;
    copy.m_tint = colour;
    return copy;
}

void Artwork::paint(QPainter& painter, const QRectF& box, Qt::Alignment alignment) const
{
    // Names all that changes the drawing apart from the box, which `paintCached` adds itself.
    const QString key = m_name + u'#' + (m_tint ? m_tint->name(QColor::HexArgb) : "") + QString::number(alignment);
    paintCached(painter, box, key, [&](QPainter& picture) {
        const QRectF frame({}, box.size());
        QSvgRenderer* file = renderer(m_name);
        QRectF place({}, file->viewBoxF().size().scaled(box.size(), Qt::KeepAspectRatio));
        place.moveCenter(frame.center());
        if (alignment & Qt::AlignRight)
            place.moveRight(frame.right());
        file->render(&picture, place);
        if (m_tint) {
            // Keeps the opacity of what is drawn and replaces its colour. The extra pixel on each
            // side covers edges that fall between pixels.
            picture.setCompositionMode(QPainter::CompositionMode_SourceIn);
            picture.fillRect(frame.adjusted(-1, -1, 1, 1), *m_tint);
        }
    });
}

// `draw` runs only when the cache has no match, so whatever it depends on must be part of `key`.
void paintCached(QPainter& painter, const QRectF& box, const QString& key, const std::function<void(QPainter&)>& draw)
{
    // The picture lies on whole pixels and its content takes up the remainder, so nothing is resampled.
    const qreal scale = painter.device()->devicePixelRatio();
    const QRectF exact(box.topLeft() * scale, box.size() * scale);
    const QRect pixels = exact.toAlignedRect();
    if (pixels.isEmpty())
        return;
    // At a scale of 2, a left edge of 10.25 lies at 20.5. The pixmap starts at pixel 20 and its
    // content is moved by the remaining 0.25.
    const QPointF remainder = (exact.topLeft() - pixels.topLeft()) / scale;
    const QString fullKey = key
        + QString::asprintf(
            "|%.2f,%.2f,%.2f,%.2f@%.2f", remainder.x(), remainder.y(), box.width(), box.height(), scale);

    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        pixmap = QPixmap(pixels.size());
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter picture(&pixmap);
        picture.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        picture.translate(remainder);
        draw(picture);
        picture.end();
        QPixmapCache::insert(fullKey, pixmap);
    }
    painter.drawPixmap(QPointF(pixels.topLeft()) / scale, pixmap);
}

}  // namespace zelk
