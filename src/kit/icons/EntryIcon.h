// The small pictures that tell what an entry is. A list that paints its own rows uses the `paint` functions.
#pragma once

#include "kit/layout/View.h"
#include "model/Entry.h"

namespace zelk {

/// What an entry's icon is chosen by. An empty site or app stands for none.
struct EntryLook {
    Kind kind = Kind::login;
    std::optional<CardInfo> card;
    QString site;
    QString app;
    QString name;
    bool secret = false;

    /// With the entry's first site and first app.
    static EntryLook of(const Entry& entry);
    bool operator==(const EntryLook&) const = default;
};

/// Its site's or app's icon, its card's badge, or the glyph of its kind. `shadow` follows whichever shape that has.
View EntryIcon(Value<EntryLook> look, int size, const Shadow& shadow = {});
/// The site's icon, else the application's, else the first letter of the name on a soft tile.
View SiteIcon(Value<QString> site, Value<QString> app, Value<QString> name, int size);
View KindGlyph(Value<Kind> kind, int size, Value<bool> secret = false);

/// Asks for the icon if it is not there yet; an `Element` that calls this is repainted when it arrives.
void paintEntryIcon(QPainter& painter, const QRectF& box, const EntryLook& look);

/// The symbol that `KindGlyph` shows.
QString kindSymbol(Kind kind, bool secret = false);

}  // namespace zelk
