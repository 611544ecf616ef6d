// The page that the main window shows: `Route::trash`, `{Route::entry, id}`.
#pragma once

#include <QString>

namespace zelk {

struct Route {
    enum Page {
        activity,
        entry,
        newEntry,  // of the kind `UIState::newKind`
        trash,
    };

    Route(Page page = activity, QString id = {})
        : page(page)
        , id(std::move(id))
    {
    }

    Page page;
    QString id;  // with `entry`

    bool operator==(const Route&) const = default;
    bool operator==(Page other) const { return page == other; }
};

}  // namespace zelk
