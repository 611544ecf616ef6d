/*
 * Draws the picture that stands for an entry, as a view or straight onto a caller's painter. The
 * views read their values inside the paint callback, not when they are built, so each paint shows
 * the current ones. Entry icons of both ways meet in paintEntryIcon, whose site branch asks the
 * shared Icons and falls back to the next picture while an image is null.
 */
#include "kit/icons/EntryIcon.h"

#include "kit/cards/CardBadge.h"
#include "kit/icons/Icons.h"
#include "kit/icons/Picture.h"

namespace zelk {
namespace {

constexpr double cornerShare = 0.24;
/// An application's icon comes with a margin of its own, so it is drawn that much beyond the square.
constexpr double appOverflow = 0.09;

void paintTile(QPainter& painter, const QRectF& box)
{
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, Ink::primary.opacity(0.13));
    fill.setColorAt(1, Ink::primary.opacity(0.07));
    painter.fillPath(roundedPath(box, cornerShare * box.width()), fill);
}

void paintKindGlyph(QPainter& painter, const QRectF& box, Kind kind, bool secret)
{
    paintTile(painter, box);
    paintGlyph(painter, box, kindSymbol(kind, secret), Font{0.42 * box.width()}.semibold(), Ink::secondary);
}

void paintSiteIcon(QPainter& painter, const QRectF& box, const EntryLook& look)
{
    if (const QImage site = Icons::shared().image(look.site); !site.isNull())
        return paintImage(painter, box, site, cornerShare * box.width());
    // In a box 32 wide the margin is 2.88, rounded to 3, so the image covers 38 by 38.
    if (const QImage app = Icons::shared().app(look.app); !app.isNull())
        return paintImage(painter, box + (QMarginsF() + qRound(appOverflow * box.width())), app);
    paintTile(painter, box);
    paintInitial(painter, box, look.name, Font{0.44 * box.width()}.semibold(), Ink::secondary);
}

}  // namespace

EntryLook EntryLook::of(const Entry& entry)
{
    return {entry.knownKind(), entry.card, entry.sites.value(0), entry.apps.value(0), entry.name, entry.secret};
}

View EntryIcon(Value<EntryLook> look, int size, const Shadow& shadow)
{
    const auto paint = [=](QPainter& painter, const QRectF& box) {
        paintShadowOf(painter, box, shadow, [&](QPainter& shape) { paintEntryIcon(shape, box, look()); });
        paintEntryIcon(painter, box, look());
    };
    // The look can change later but this overflow is fixed now, so it has to cover the shadow, the
    // badge and the enlarged application icon alike.
    return picture(size, paint, shadow.reach() | cardBadgeOverflow(size) | Insets(qRound(appOverflow * size)));
}

View SiteIcon(Value<QString> site, Value<QString> app, Value<QString> name, int size)
{
    return EntryIcon([=] { return EntryLook{.site = site(), .app = app(), .name = name()}; }, size);
}

View KindGlyph(Value<Kind> kind, int size, Value<bool> secret)
{
    return picture(size, [=](QPainter& painter, const QRectF& box) { paintKindGlyph(painter, box, kind(), secret()); });
}

void paintEntryIcon(QPainter& painter, const QRectF& box, const EntryLook& look)
{
    // A key with a site or an application shows that icon; without either it keeps its key symbol,
    // even when the entry is secret.
    const bool isKey = look.kind == Kind::key;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.kind == Kind::card)
        paintCardBadge(painter, box, look.card.value_or(CardInfo()).brand);
    else if (look.kind == Kind::login || (isKey && !(look.site.isEmpty() && look.app.isEmpty())))
        paintSiteIcon(painter, box, look);
    else
        paintKindGlyph(painter, box, look.kind, look.secret && !isKey);
    painter.restore();
}

QString kindSymbol(Kind kind, bool secret)
{
    // Indexed by the value of the kind, so the order must match the enumeration; with too few
    // names this still compiles and ends in null pointers.
    static constexpr std::array<const char*, allKinds.size()> symbols{"person.crop.circle", "creditcard",
        "key.horizontal", "note.text", "character.cursor.ibeam", "lock.laptopcomputer"};
    return secret ? "ellipsis.rectangle" : symbols[size_t(kind)];
}

}  // namespace zelk
