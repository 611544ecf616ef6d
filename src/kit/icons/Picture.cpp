/*
 * Wraps a paint callback in a square element and draws images, initials and symbols into a box.
 * The element reports its fixed side as its size and its overflow as bleed, so layout ignores
 * whatever is drawn outside the square. The paint functions need no element and work on any
 * painter.
 */
#include "kit/icons/Picture.h"

#include "core/Strings.h"
#include "kit/icons/Artwork.h"
#include "kit/style/Symbols.h"

namespace zelk {
namespace {

class Picture final : public Element {
public:
    Picture(int side, Paint paint, QMargins overflow)
        : m_side(side)
        , m_paint(std::move(paint))
        , m_overflow(overflow)
    {
    }

    Span widths() const override { return Span::fixed(m_side); }
    Span heights(int) const override { return Span::fixed(m_side); }
    QMargins bleed() const override { return m_overflow; }

private:
    void paint(QPainter& painter) override { m_paint(painter, bounds()); }

    int m_side;
    Paint m_paint;
    QMargins m_overflow;
};

}  // namespace

View picture(int side, Paint paint, QMargins overflow)
{
    return new Picture(side, std::move(paint), overflow);
}

View imageView(const QImage& image, int side)
{
    if (image.isNull())
        return {};
    // The image is captured by value because the callback outlives the argument.
    return picture(side, [image](QPainter& painter, const QRectF& box) { paintImage(painter, box, image); });
}

void paintImage(QPainter& painter, const QRectF& box, const QImage& image, double radius)
{
    // The key tells contents and corner radius apart; an image that is modified gets a new
    // cacheKey, so its old picture is not reused.
    paintCached(painter, box, QString::asprintf("image %lld %g", image.cacheKey(), radius), [&](QPainter& target) {
        // Scaled beforehand: the painter's own sampling would skip most pixels of a large image.
        const QRectF frame({}, box.size());
        const QSize pixels = (box.size() * target.device()->devicePixelRatio()).toSize();
        target.fillPath(roundedPath(frame, radius), Qt::black);
        // The rounded shape must be drawn first: from here on the image shows only where the
        // target is already opaque.
        target.setCompositionMode(QPainter::CompositionMode_SourceIn);
        target.drawImage(frame, image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    });
}

void paintInitial(QPainter& painter, const QRectF& box, const QString& name, const Font& font, Color ink)
{
    const QString initial = characters(name.left(32)).value(0).toUpper();
    const QFontMetricsF metrics(font);
    // Text is placed by its baseline. With the centre at y = 16 and capitals 10 high, it lies at
    // 21 and the letter spans 11 to 21. An empty name draws nothing.
    const QPointF start = box.center() + QPointF(-metrics.horizontalAdvance(initial), metrics.capHeight()) / 2;
    painter.setFont(font);
    painter.setPen(ink.resolved());
    painter.drawText(start, initial);
}

void paintGlyph(QPainter& painter, const QRectF& box, const QString& symbol, const Font& font, Color ink)
{
    const qreal side = Symbols::side(font.size);
    Symbols::paint(painter, symbol, {box.center() - QPointF(side, side) / 2, QSizeF(side, side)}, ink, font.weight);
}

}  // namespace zelk
