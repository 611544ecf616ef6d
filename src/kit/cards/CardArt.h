// What a card brand looks like: the colours of its plate, and its logo. Brands go by the names that `CardInfo` gives.
#pragma once

#include "kit/icons/Artwork.h"
#include "kit/layout/View.h"

namespace zelk {

namespace CardArt {

struct Palette {
    QColor upper;
    QColor lower;
    QColor accent;

    bool operator==(const Palette&) const = default;
};

/// Grey for a brand that we don't know.
Palette palette(const QString& brand);

}  // namespace CardArt

namespace BrandLogo {

/// The name of its file in assets/brands; none for a brand without a logo.
std::optional<QString> file(const QString& brand);
/// The logo's box on a card, both sides as shares of the card's width.
QSizeF box(const QString& brand);
std::optional<Artwork> image(const QString& brand, bool onDark);

/// As large as fits, at the trailing edge of the box. Without a logo, the symbol of a card.
void paint(QPainter& painter, const QRectF& box, const QString& brand, bool onDark);

}  // namespace BrandLogo

View BrandLogoView(Value<QString> brand, bool onDark, QSize size);

}  // namespace zelk
