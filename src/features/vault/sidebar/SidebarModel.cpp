/*
 * Derives the sidebar's lines from the engine's entries, the search query, two preferences and the
 * route. Entries are sorted onto shelves as positions in the engine's list; `entries` filters one
 * shelf by the needle, and `list` joins the shelves with the fixed lines around them. A search
 * overrides both preferences without changing them, so the chosen shelf and the folded sections
 * return when it ends. Selection is looked up from the route on demand, which leaves nothing to
 * keep in step.
 */
#include "features/vault/sidebar/SidebarModel.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "shell/UIState.h"
#include "system/Prefs.h"
#include "system/Setup.h"

namespace zelk {
namespace {

/// `needle` is in lower case. Lower-casing a whole vault at each keystroke takes longer than a frame, so a text that
/// is all ASCII is compared where it lies.
bool containsInAnyCase(const QString& text, const QString& needle)
{
    // One character beyond ASCII is enough to take this path, since adding 0x20 lowers the letters
    // A to Z alone.
    if (std::ranges::any_of(text, [](QChar unit) { return unit.unicode() > 0x7f; }))
        return text.toLower().contains(needle);
    const auto lowered = [](QChar unit) { return isAsciiUpper(unit.unicode()) ? QChar(unit.unicode() + 0x20) : unit; };
    // 'A' is 0x41 and compares as 0x61, 'a'. An empty needle would give an empty range and so read
    // as not found, which is why `matches` tests for it first.
    return !std::ranges::search(text, needle, {}, lowered).empty();
}

/// An entry carries no secret, so none is ever searched.
bool matches(const Entry& entry, const QString& needle)
{
    const auto has = [&](const QString& text) { return containsInAnyCase(text, needle); };
    const auto mayHave = [&](const std::optional<QString>& text) { return text && has(*text); };
    const auto anyHas = [&](const QStringList& texts) { return std::ranges::any_of(texts, has); };
    return needle.isEmpty() || has(entry.name) || mayHave(entry.username)
        || (entry.totp && (mayHave(entry.totp->issuer) || mayHave(entry.totp->account))) || mayHave(entry.value)
        || anyHas(entry.sites) || anyHas(entry.apps) || anyHas(entry.commands);
}

QStringList foldedShelves()
{
    // Skipping empty parts makes an empty preference an empty list, not a list of one empty name.
    return Prefs::shared().sidebarFolded().split(u',', Qt::SkipEmptyParts);
}

}  // namespace

// The needle is trimmed and lowered here once, as `containsInAnyCase` requires, and not again for
// each entry.
SidebarModel::SidebarModel()
    : m_needle([this] { return withoutOuterBlanks(query()).toLower(); })
    , m_items([this] { return list(); })
{
}

SidebarModel::Shelves SidebarModel::sortOntoShelves()
{
    const QList<Entry>& all = Engine::shared().entries();
    Shelves shelves;
    for (qsizetype position = 0; position < all.size(); ++position) {
        for (const Shelf shelf : allShelves) {
            // Each shelf is asked, so an entry can stand on several. The positions are valid only
            // for the entries they were made from.
            if (holds(shelf, all[position]))
                shelves[size_t(shelf)].append(position);
        }
    }
    return shelves;
}

QHash<QString, qsizetype> SidebarModel::indexByID()
{
    const QList<Entry>& all = Engine::shared().entries();
    QHash<QString, qsizetype> positions;
    positions.reserve(all.size());
    // Backwards, so that of two entries with one id the first counts.
    for (qsizetype position = all.size(); position-- > 0;)
        positions.insert(all[position].id, position);
    return positions;
}

std::optional<Entry> SidebarModel::entry(const QString& id) const
{
    // An unknown id gives -1, and so no entry, where the hash's default of 0 would give the first
    // one.
    const qsizetype position = m_positions().value(id, -1);
    return position < 0 ? std::nullopt : std::optional(Engine::shared().entries()[position]);
}

QList<SidebarItem> SidebarModel::entries(Shelf shelf) const
{
    const QList<Entry>& all = Engine::shared().entries();
    const QString& needle = m_needle();
    // Among the other shelves, a login with 2FA is listed once, as a login.
    const bool libraryOnly = shelf == Shelf::codes && this->shelf() != Shelf::codes;
    QList<SidebarItem> listed;
    for (const qsizetype position : m_shelves()[size_t(shelf)]) {
        // With the codes shelf itself chosen, or no search and no such limit, the needle alone
        // decides; under `libraryOnly` an entry must also have `library` set.
        if (const Entry& entry = all[position]; (entry.library || !libraryOnly) && matches(entry, needle))
            listed.append({SidebarItem::entry, shelf, entry.id});
    }
    return listed;
}

QList<SidebarItem> SidebarModel::list() const
{
    QList<SidebarItem> items;
    if (!searching())
        items.append({SidebarItem::activity});
    // The line for a new entry exists just as long as its page is shown, even during a search.
    if (UIState::shared().route() == Route::newEntry)
        items.append({SidebarItem::newEntry});

    // A chosen shelf stands without a header and without the trash below it. If it has no entries,
    // a single `emptyShelf` line takes their place.
    if (const std::optional<Shelf> chosen = shelf()) {
        const QList<SidebarItem> listed = entries(*chosen);
        return items + (listed.isEmpty() ? QList<SidebarItem>{{SidebarItem::emptyShelf, *chosen}} : listed);
    }
    for (const Shelf section : allShelves) {
        const QList<SidebarItem> listed = entries(section);
        // The header depends on there being entries, not on the section being open; otherwise a
        // folded section could not be opened again.
        if (!listed.isEmpty())
            items.append({SidebarItem::header, section});
        if (isOpen(section))
            items.append(listed);
    }
    if (!searching() && !Engine::shared().trash().isEmpty())
        items.append({SidebarItem::trash});
    return items;
}

bool SidebarModel::nothingFound() const
{
    // Asks the entries rather than the items, which can hold the line for a new entry although no
    // entry matches.
    const QString& needle = m_needle();
    return searching()
        && std::ranges::none_of(Engine::shared().entries(), [&](const Entry& entry) { return matches(entry, needle); });
}

std::optional<Shelf> SidebarModel::shelf() const
{
    return searching() ? std::nullopt : shelfFrom(Prefs::shared().sidebarShelf());
}

void SidebarModel::toggleShelf(Shelf shelf)
{
    // Pressing the tile of the chosen shelf takes the choice back.
    Prefs::shared().sidebarShelf = this->shelf() == shelf ? QString() : rawValue(shelf);
}

bool SidebarModel::isOpen(Shelf shelf) const
{
    return searching() || !foldedShelves().contains(rawValue(shelf));
}

void SidebarModel::toggleOpen(Shelf shelf)
{
    // Every section is open during a search, so a toggle would alter the stored folds with nothing
    // to show for it.
    if (searching())
        return;
    QStringList folded = foldedShelves();
    // Nothing removed means that the shelf was open, so it is now folded. With "b" stored,
    // toggling "a" stores "a,b", and toggling it again stores "b". Sorting gives the same set of
    // folds the same text, whatever the order of clicks.
    if (folded.removeAll(rawValue(shelf)) == 0)
        folded.append(rawValue(shelf));
    folded.removeDuplicates();
    folded.sort();
    Prefs::shared().sidebarFolded = folded.join(u',');
}

std::optional<SidebarItem> SidebarModel::selection() const
{
    // A line without a route never equals the current one, so headers are passed over. If an entry
    // is listed twice, its first line is the selection.
    const auto found = std::ranges::find(items(), UIState::shared().route(), &SidebarItem::route);
    return found == items().end() ? std::nullopt : std::optional(*found);
}

std::optional<SidebarItem> SidebarModel::neighbour(qsizetype steps) const
{
    QList<SidebarItem> stops = items();
    // Headers and the empty shelf's line go first, so that a step counts only lines that can be
    // selected.
    stops.removeIf([](const SidebarItem& item) { return !item.route(); });
    if (stops.isEmpty())
        return std::nullopt;
    const auto found = std::ranges::find(stops, UIState::shared().route(), &SidebarItem::route);
    // Without a selection, down enters the list from above and up from below.
    const qsizetype from = found == stops.end() && steps > 0 ? -1 : found - stops.begin();
    // With five stops and the third selected, Down gives 2 + 1 = 3, and Home in a list of eight
    // items 2 - 8 = -6, clamped to 0. Without a selection Down gives -1 + 1 = 0 and Up 5 - 1 = 4.
    return stops[std::clamp<qsizetype>(from + steps, 0, stops.size() - 1)];
}

std::optional<Entry> SidebarModel::selectedEntry() const
{
    const Route& route = UIState::shared().route();
    // Taken from the route and not from the items, so it also works for an entry whose section is
    // folded. An id that is no longer among the entries gives none.
    return route == Route::entry ? entry(route.id) : std::nullopt;
}

void SidebarModel::copySelection() const
{
    const std::optional<Entry> selected = selectedEntry();
    if (!selected)
        return;
    // A current 2FA code goes before the username. An entry with neither leaves the clipboard
    // alone.
    if (const QHash<QString, Code>& codes = Engine::shared().codes(); codes.contains(selected->id))
        Setup::copy(codes.value(selected->id).code);
    else if (selected->username)
        Setup::copy(*selected->username);
}

}  // namespace zelk
