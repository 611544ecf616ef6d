// One batch of activity as a row that opens in place.
#pragma once

#include "features/activity/ActivityBatch.h"
#include "kit/layout/View.h"

#include <QHash>
#include <QSet>

namespace zelk {

/// Which rows of a list are open, by batch. It outlives the rows, which are built only while they are in view.
class OpenRows {
public:
    /// Until it is toggled, a row is closed unless `ZELK_PREVIEW_OPEN` names its op.
    bool contains(const ActivityBatch& batch) const;
    void toggle(const ActivityBatch& batch);
    /// A row that has left the list comes back closed.
    void keepOnly(const QSet<QUuid>& listed);

private:
    Property<QHash<QUuid, bool>> m_toggled;
};

/// The row of the batch with this id, which follows it as alike records join. On the entry page it is more compact
/// and leaves the entry out.
View ActivityRow(
    const Value<QList<ActivityBatch>>& batches, QUuid id, const std::shared_ptr<OpenRows>& openRows, bool onEntryPage);

/// A row for each batch of an entry's records, to put into a card on its page.
View entryActivityRows(const Value<QList<Activity>>& records);

}  // namespace zelk
