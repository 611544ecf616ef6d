/*
 * Picks a colour by the kind of entry: cards by their brand's palette, logins and keys by the icon
 * of their site or app, values by one fixed tint, and the rest by the neutral colour.
 */
#include "features/approvals/EntryTint.h"

#include "kit/cards/CardArt.h"
#include "kit/icons/Icons.h"

namespace zelk {
namespace {

Color cardTint(const QString& brand)
{
    if (brand == "Card")
        return Icons::neutral;
    const CardArt::Palette palette = CardArt::palette(brand);
    return perceptualMix(palette.accent, palette.upper, 0.35);
}

}  // namespace

Color entryTint(const EntryLook& look)
{
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when a kind is added.
    switch (look.kind) {
    case Kind::card:
        return cardTint(look.card.value_or(CardInfo()).brand);
    case Kind::value:
        return Tint::teal;
    case Kind::login:
    case Kind::key:
        return Icons::shared().tint(look.site, look.app);
    case Kind::note:
    case Kind::mac:
        break;
    }
    return Icons::neutral;
}

}  // namespace zelk
