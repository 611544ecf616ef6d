// One line of the sidebar's list.
#pragma once

#include "model/Shelf.h"
#include "shell/Route.h"

namespace zelk {

struct SidebarItem {
    enum Type { activity, newEntry, header, entry, emptyShelf, trash };

    Type type;
    Shelf shelf = Shelf::logins;  // with `header`, `entry` and `emptyShelf`
    QString id;  // with `entry`

    /// The page that it selects; none for a line that cannot be selected.
    std::optional<Route> route() const;

    /// The whole item as a text, which is how a lazy list knows its rows.
    QString key() const;
    static SidebarItem fromKey(const QString& key);
};

}  // namespace zelk
