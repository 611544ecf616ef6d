// A run of alike activity records, which is shown as one row with a count.
#pragma once

#include "model/Activity.h"

namespace zelk {

struct ActivityBatch {
    QList<Activity> items;  // newest first, never empty

    /// Cuts a list into runs, keeping its order.
    static QList<ActivityBatch> of(const QList<Activity>& records);

    /// That of the oldest record, so it stays the same while newer ones join.
    QUuid id() const { return items.last().id; }
    /// The record that speaks for them all.
    const Activity& newest() const { return items.first(); }

    bool operator==(const ActivityBatch&) const = default;
};

}  // namespace zelk
