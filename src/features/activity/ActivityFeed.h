// What the activity page shows: the records that pass its filter, by day, in batches.
#pragma once

#include "core/Observe.h"
#include "features/activity/ActivityBatch.h"
#include "features/activity/ActivityFilter.h"

#include <QMap>

namespace zelk {

class ActivityFeed {
public:
    ActivityFeed();

    Property<ActivityFilter> filter;

    /// The local days that have something to show, latest first.
    QList<QDate> days() const;
    /// Latest first.
    QList<ActivityBatch> batches(QDate day) const { return m_days().value(day); }
    /// "Today", "Yesterday", "Monday, Jan 6".
    static QString title(QDate day);

private:
    Computed<QMap<QDate, QList<ActivityBatch>>> m_days;
};

}  // namespace zelk
