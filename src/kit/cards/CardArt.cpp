/*
 * Keeps one table of card brands and answers from it what colours a plate has, which logo file
 * belongs to a brand and how large the logo is on a card. Painting goes from the name to the table
 * row, from there to an artwork in the variant for the background, and falls back to a card symbol
 * when there is none.
 */
#include "kit/cards/CardArt.h"

#include "kit/layout/Stacks.h"
#include "kit/style/Symbols.h"

namespace zelk {
namespace {

/// How a logo is made to show on a dark plate.
enum class OnDark { asDrawn, inWhite, whiteFile };

struct Brand {
    QStringView name;
    const char* file;
    OnDark onDark;
    QSizeF box;
    CardArt::Palette palette;
};

using enum OnDark;
// `box` is in shares of the card's width: on a card 400 wide, Visa's logo gets 100 by 34. The
// palette's colours are upper, lower and accent, in that order.
constexpr Brand brands[] = {
    {u"Visa", "visa", inWhite, {0.25, 0.085}, {{44, 75, 224}, {10, 20, 88}, {125, 150, 255}}},
    {u"Mastercard", "mastercard", asDrawn, {0.2, 0.124}, {{59, 59, 66}, {15, 15, 18}, {255, 122, 26}}},
    {u"American Express", "amex", asDrawn, {0.15, 0.15}, {{31, 90, 146}, {6, 26, 48}, {70, 168, 255}}},
    {u"Troy", "troy", whiteFile, {0.22, 0.1}, {{62, 76, 85}, {18, 24, 29}, {36, 184, 201}}},
    {u"Discover", "discover", whiteFile, {0.3, 0.055}, {{58, 54, 51}, {18, 17, 16}, {244, 129, 32}}},
    {u"JCB", "jcb", asDrawn, {0.16, 0.123}, {{37, 58, 87}, {11, 18, 32}, {63, 163, 77}}},
    {u"UnionPay", "unionpay", asDrawn, {0.19, 0.12}, {{44, 52, 66}, {14, 18, 24}, {226, 24, 54}}},
    {u"Diners Club", "diners", inWhite, {0.12, 0.12}, {{52, 64, 76}, {18, 23, 28}, {79, 169, 230}}},
};
constexpr Brand unbranded{u"", nullptr, asDrawn, {0.12, 0.09}, {{74, 77, 85}, {24, 25, 29}, {154, 160, 170}}};

const Brand& brandNamed(QStringView name)
{
    // The match is exact, case included. A name that is not in the table gets `unbranded`, so
    // callers have a valid row in any case.
    const auto* found = std::ranges::find(brands, name, &Brand::name);
    return found == std::end(brands) ? unbranded : *found;
}

}  // namespace

CardArt::Palette CardArt::palette(const QString& brand)
{
    return brandNamed(brand).palette;
}

std::optional<QString> BrandLogo::file(const QString& brand)
{
    const char* name = brandNamed(brand).file;
    return name ? std::optional<QString>(name) : std::nullopt;
}

QSizeF BrandLogo::box(const QString& brand)
{
    return brandNamed(brand).box;
}

std::optional<Artwork> BrandLogo::image(const QString& brand, bool onDark)
{
    const auto name = file(brand);
    if (!name)
        return std::nullopt;
    // On a light background each logo is used as drawn. On a dark one Troy loads
    // "brands/troy-white", while Visa loads "brands/visa" and has it tinted white.
    const OnDark treatment = onDark ? brandNamed(brand).onDark : asDrawn;
    const auto artwork = Artwork::named("brands/" + *name + (treatment == whiteFile ? "-white" : ""));
    return artwork && treatment == inWhite ? artwork->tinted(Qt::white) : artwork;
}

void BrandLogo::paint(QPainter& painter, const QRectF& box, const QString& brand, bool onDark)
{
    if (const auto logo = image(brand, onDark))
        return logo->paint(painter, box, Qt::AlignRight);
    // The square at the right end of the box: in one of 100 by 40 the left edge moves in by 60. A
    // box that is taller than wide is kept whole.
    const QRectF end = box.adjusted(std::max(0., box.width() - box.height()), 0, 0, 0);
    Symbols::paint(painter, "creditcard", end, onDark ? Tint::white.opacity(0.85) : Ink::secondary, QFont::Medium);
}

View BrandLogoView(Value<QString> brand, bool onDark, QSize size)
{
    return canvas([=](QPainter& painter, const QRectF& box) {
        BrandLogo::paint(painter, box, brand(), onDark);
    }).size(size.width(), size.height());
}

}  // namespace zelk
