/*
 * Draws a small card tile inside a square: shadow first, then the face, then a thin outline over
 * both. The face is a logo on a plate for a known brand and a card glyph on grey for others. The
 * view and the bare paint function share the same drawing, and the overflow is derived from the
 * same shadow, so that what is painted and what is reported agree.
 */
#include "kit/cards/CardBadge.h"

#include "kit/cards/CardArt.h"
#include "kit/icons/Picture.h"

namespace zelk {
namespace {

Shadow shadowFor(qreal size)
{
    // Both lengths have a floor for small tiles: at size 16 they would be 0.8 and 0.4, and become
    // 1 and 0.5.
    return {Tint::black.opacity(0.22), std::max(0.05 * size, 1.), std::max(0.025 * size, 0.5)};
}

void paintFace(QPainter& painter, const QRectF& tile, qreal radius, const QString& brand)
{
    const qreal height = tile.height();
    // This logo fills a blue tile nearly to its edges. If its artwork does not load, the brand
    // takes the white tile below, where `BrandLogo::paint` draws the card symbol.
    if (const auto logo = BrandLogo::image(brand, false); logo && brand == u"American Express") {
        fillRounded(painter, tile, radius, QColor(1, 111, 208));
        logo->paint(painter, tile - (QMarginsF() + 0.08 * height));
    } else if (BrandLogo::file(brand)) {
        const bool isWord = brand == u"Visa" || brand == u"Discover";
        // The two logos that are words get a flatter box. On a tile of 32 by 22 it is about 8
        // high, against 13.6 for the others.
        QRectF box(0, 0, 0.74 * tile.width(), (isWord ? 0.36 : 0.62) * height);
        box.moveCenter(tile.center());
        fillRounded(painter, tile, radius, Tint::white);
        // Centred: a logo that is narrower than its box would look misplaced at the box's edge.
        if (logo)
            logo->paint(painter, box);
        else
            BrandLogo::paint(painter, box, brand, false);
    } else {
        QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
        fill.setStops({{0, QColor(90, 94, 104)}, {1, QColor(42, 44, 49)}});
        painter.fillPath(roundedPath(tile, radius), fill);
        paintGlyph(painter, tile, "creditcard.fill", Font{0.46 * height}.semibold(), Tint::white.opacity(0.9));
    }
}

}  // namespace

View CardBadge(Value<QString> brand, int size)
{
    const auto paint = [=](QPainter& painter, const QRectF& box) { paintCardBadge(painter, box, brand()); };
    return picture(size, paint, cardBadgeOverflow(size));
}

void paintCardBadge(QPainter& painter, const QRectF& box, const QString& brand)
{
    const qreal size = box.width();
    const qreal height = std::round(0.68 * size);
    const qreal radius = std::max(0.11 * size, 2.5);
    // The height and the offset are rounded to whole numbers: a size of 28 gives a height of 19
    // and an offset of 4, not 4.5.
    const QRectF tile(box.left(), box.top() + std::floor((size - height) / 2), size, height);
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, tile, radius, shadowFor(size));
    paintFace(painter, tile, radius, brand);
    strokeRounded(painter, tile, radius, Tint::black.opacity(0.14), 0.5);
}

QMargins cardBadgeOverflow(int size)
{
    const QMargins reach = shadowFor(size).reach();
    // Above and below, the square has spare room around the flat tile, so only the sides are
    // reported.
    return {reach.left(), 0, reach.right(), 0};
}

}  // namespace zelk
