// Where the main window is and whether it is editing, shared so that anything can send it somewhere.
#pragma once

#include "core/Observe.h"
#include "core/Shared.h"
#include "core/Task.h"
#include "model/Entry.h"
#include "shell/CloseGuard.h"
#include "shell/Route.h"

#include <QMap>

namespace zelk {

class UIState : public Shared<UIState> {
public:
    UIState() = default;

    /// Navigate with `go`. Only the editor, which knows that nothing is unsaved, sets it directly.
    Property<Route> route;
    /// The entry that `route` names is open for editing.
    Property<bool> editing;
    Property<Kind> newKind = Kind::login;
    /// The page to return to when the new-entry page ends.
    Route before;
    /// Armed by the editor when an edit begins, disarmed by `doneEditing`.
    CloseGuard guardian;
    /// Field values that a preview run hands to the next new entry's editor, which takes them.
    std::optional<QMap<QString, QString>> previewDraft;

    /// Shows a page, unless the user keeps editing. True when the page is shown, or was already.
    Task<bool> go(Route target);
    /// Goes to a page, and brings the main window forward whether or not the user let it leave.
    Task<> reveal(Route target);

    /// Opens the editor on an entry or, with none, on a new entry of the kind, unless the user keeps editing.
    Task<> startEdit(std::optional<Entry> entry, Kind kind = Kind::login);
    void doneEditing();
    /// Whether the editor may be left; it has been when this is true. Asks the user only about unsaved changes.
    Task<bool> leave();

private:
    bool m_asking = false;
};

}  // namespace zelk
