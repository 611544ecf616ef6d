// The hover help on an entry's icon or name: what the vault holds about it. `View::entryHint` puts it on a view.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

#include <QString>

namespace zelk {

class EntryHint : public std::enable_shared_from_this<EntryHint> {
public:
    /// Turns to this entry and fetches its notes, unless it is a secure note.
    Task<> load(std::optional<QString> id);
    /// Empty while the entry is not listed. Followed, like a property.
    QString text() const;

private:
    Property<std::optional<QString>> m_id;
    Property<QString> m_notes;
};

}  // namespace zelk
