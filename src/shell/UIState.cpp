/*
 * Moves the main window between pages, with `leave` as the gate: `go` and `startEdit` change the
 * route only once it gives true. `leave` asks about unsaved typing through `guardian` and ends the
 * edit by `doneEditing`, which returns from the new-entry page to `before`.
 */
#include "shell/UIState.h"

#include "shell/UnsavedChanges.h"
#include "system/Presence.h"

namespace zelk {

Task<bool> UIState::go(Route target)
{
    if (route.peek() == target)
        co_return true;
    if (!co_await leave())
        co_return false;
    route = std::move(target);
    co_return true;
}

Task<> UIState::reveal(Route target)
{
    // First, so that the question about unsaved changes appears over the editor that has them.
    Presence::showMain();
    co_await go(std::move(target));
}

Task<> UIState::startEdit(std::optional<Entry> entry, Kind kind)
{
    if (!co_await leave())
        co_return;
    {
        // Followers hear of the route, the kind and the editing state together, never of a
        // half-made change.
        const Batch batch;
        if (entry) {
            route = {Route::entry, entry->id};
        } else {
            // `before` must not become the new-entry page itself, or `doneEditing` would have
            // nowhere else to return to.
            if (route.peek() != Route::newEntry)
                before = route.peek();
            newKind = kind;
            route = Route::newEntry;
        }
        editing = entry.has_value();
    }
    Presence::showMain();
}

void UIState::doneEditing()
{
    // Disarmed before anyone hears of the change, since an editor that then begins arms it again.
    guardian.isDirty = [] { return false; };
    const Batch batch;
    editing = false;
    if (route.peek() == Route::newEntry)
        route = before;
}

Task<bool> UIState::leave()
{
    if (!editing.peek() && route.peek() != Route::newEntry)
        co_return true;
    // While the question is open, another attempt to leave is refused rather than asked again.
    if (m_asking)
        co_return false;
    if (untracked(guardian.isDirty)) {
        m_asking = true;
        const UnsavedChanges answer = co_await askAboutUnsavedChanges(
            "are you sure you want to leave without saving? what you typed will be lost.");
        m_asking = false;
        if (const auto save = guardian.save; save && answer == UnsavedChanges::save)
            save();
        // Save gives false too, so the caller's move is dropped and only discarding lets it go on.
        if (answer != UnsavedChanges::discard)
            co_return false;
    }
    doneEditing();
    co_return true;
}

}  // namespace zelk
