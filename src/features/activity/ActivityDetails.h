// What an opened activity row says: the detail, the command, the facts, and the way to the entry.
#pragma once

#include "features/activity/ActivityBatch.h"
#include "kit/layout/View.h"
#include "model/Entry.h"

namespace zelk {

struct Fact {
    QString label;
    QString value;

    bool operator==(const Fact&) const = default;
};

QList<Fact> factsOf(const ActivityBatch& batch);

/// Refusals are red; anything else has the given ink.
Color detailInk(const Activity& record, Color usual);

/// With an entry, it ends in a button that opens it.
View ActivityDetails(const Value<ActivityBatch>& batch, const Value<std::optional<Entry>>& entry);

}  // namespace zelk
