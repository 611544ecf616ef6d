#include "features/activity/ActivityBatch.h"

#include "core/Strings.h"

namespace zelk {
namespace {

bool readsLike(const Activity& one, const Activity& other)
{
    const auto wording = [](const Activity& record) {
        return std::tie(record.agent, record.via, record.op, record.ok, record.pending, record.detail, record.command,
            record.why, record.folder, record.unverified);
    };
    const bool sameEntry =
        one.entry && other.entry ? equalIgnoringCase(*one.entry, *other.entry) : one.entry == other.entry;
    // A seal vouches for one record, so a record that has one, good or bad, stands alone.
    return !one.sealed && !other.sealed && sameEntry && wording(one) == wording(other);
}

}  // namespace

QList<ActivityBatch> ActivityBatch::of(const QList<Activity>& records)
{
    QList<ActivityBatch> batches;
    for (const Activity& record : records) {
        if (batches.isEmpty() || !readsLike(batches.last().newest(), record))
            batches.emplace_back();
        batches.last().items.append(record);
    }
    return batches;
}

}  // namespace zelk
