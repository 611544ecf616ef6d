// What the sidebar lists, given the store, the search, the chosen shelf and the folds. Every read is followed.
#pragma once

#include "core/Observe.h"
#include "features/vault/sidebar/SidebarItem.h"

#include <QHash>

namespace zelk {

class SidebarModel {
public:
    SidebarModel();

    /// As typed.
    Property<QString> query;
    /// Whether the arrow keys move the selection now.
    Property<bool> listFocused;

    const QList<SidebarItem>& items() const { return m_items(); }
    /// Like `Engine::entry`, but without a walk through the vault.
    std::optional<Entry> entry(const QString& id) const;

    bool searching() const { return !m_needle().isEmpty(); }
    bool nothingFound() const;

    /// The one shelf that is listed. A search covers them all.
    std::optional<Shelf> shelf() const;
    /// Lists only this shelf or, when it was the chosen one, all of them again.
    void toggleShelf(Shelf shelf);
    qsizetype count(Shelf shelf) const { return m_shelves()[size_t(shelf)].size(); }

    bool isOpen(Shelf shelf) const;
    void toggleOpen(Shelf shelf);

    /// The line of the page that the main window shows, if it is listed.
    std::optional<SidebarItem> selection() const;
    /// The line that lies so many selectable ones below the selection, or above it, stopping at either end.
    std::optional<SidebarItem> neighbour(qsizetype steps) const;
    std::optional<Entry> selectedEntry() const;
    /// Copies the selected entry's 2FA code, else its username.
    void copySelection() const;

private:
    /// For each shelf, the positions in the store of the entries that it holds.
    using Shelves = std::array<QList<qsizetype>, allShelves.size()>;

    static Shelves sortOntoShelves();
    static QHash<QString, qsizetype> indexByID();
    QList<SidebarItem> list() const;
    QList<SidebarItem> entries(Shelf shelf) const;

    Computed<QString> m_needle;
    Computed<Shelves> m_shelves{sortOntoShelves};
    Computed<QHash<QString, qsizetype>> m_positions{indexByID};
    Computed<QList<SidebarItem>> m_items;
};

}  // namespace zelk
