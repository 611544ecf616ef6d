/*
 * Maps a line to the page it selects, and to and from the text key from which its row can be
 * rebuilt.
 */
#include "features/vault/sidebar/SidebarItem.h"

#include <QStringBuilder>

namespace zelk {

std::optional<Route> SidebarItem::route() const
{
    switch (type) {
    case activity:
        return Route::activity;
    case newEntry:
        return Route::newEntry;
    case entry:
        return Route(Route::entry, id);
    case trash:
        return Route::trash;
    case header:
    case emptyShelf:
        break;
    }
    return std::nullopt;
}

QString SidebarItem::key() const
{
    // One character each for type and shelf, then the id: an entry with the id "ab" has a key of
    // four characters, and `sliced(2)` gives "ab" back. `fromKey` needs at least the first two.
    return QChar(int(type)) % QChar(int(shelf)) % id;
}

SidebarItem SidebarItem::fromKey(const QString& key)
{
    return {Type(key[0].unicode()), Shelf(key[1].unicode()), key.sliced(2)};
}

}  // namespace zelk
