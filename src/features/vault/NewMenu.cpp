/*
 * Builds the menu items that begin a new entry through `UIState`, in the order of `allKinds`, with
 * the Mac item leading to the existing entry when the engine already lists one.
 */
#include "features/vault/NewMenu.h"

#include "engine/Engine.h"
#include "kit/icons/EntryIcon.h"
#include "shell/UIState.h"

namespace zelk {

MenuItem newEntryItem(Kind kind)
{
    return {
        .title = kind == Kind::value ? QString("Remember a Value…") : "New " + displayName(kind) + u'…',
        .action = [kind] { UIState::shared().startEdit(std::nullopt, kind); },
        .symbol = kindSymbol(kind),
    };
}

MenuItems NewMenu()
{
    const QList<Entry>& entries = Engine::shared().entries();
    const auto mac = std::ranges::find(entries, Kind::mac, &Entry::knownKind);
    MenuItems items;
    for (const Kind kind : allKinds) {
        if (kind == Kind::mac && mac != entries.end()) {
            // Copies the id, since the iterator into the engine's list may be stale by the time
            // the item is chosen.
            const auto open = [id = mac->id] { UIState::shared().go({Route::entry, id}); };
            items.append({.title = displayName(kind), .action = open, .symbol = kindSymbol(kind)});
        } else {
            items.append(newEntryItem(kind));
        }
    }
    return items;
}

}  // namespace zelk
