/*
 * Filters the engine's records, sorts them latest first, and cuts them into local days and then
 * into runs of alike records. `days` and `batches` read the same computed map, which depends on
 * the records and on `filter`, so a day that is listed has at least one batch.
 */
#include "features/activity/ActivityFeed.h"

#include "core/Dates.h"
#include "engine/Engine.h"

namespace zelk {
namespace {

QMap<QDate, QList<ActivityBatch>> byDay(const QList<Activity>& records, const ActivityFilter& filter)
{
    std::multimap<QDateTime, Activity, std::greater<>> latestFirst;  // equal times keep their order
    for (const Activity& record : records) {
        if (filter.keeps(record))
            latestFirst.emplace(record.ts, record);
    }

    QMap<QDate, QList<Activity>> grouped;
    for (const auto& [time, record] : latestFirst)
        grouped[time.toLocalTime().date()].append(record);
    // Batches are cut within a day, so a run that crosses midnight gives one batch on either side.
    QMap<QDate, QList<ActivityBatch>> days;
    for (const auto& [day, ofDay] : grouped.asKeyValueRange())
        days.insert(day, ActivityBatch::of(ofDay));
    return days;
}

}  // namespace

ActivityFeed::ActivityFeed()
    : m_days([this] { return byDay(Engine::shared().activity(), filter()); })
{
}

QList<QDate> ActivityFeed::days() const
{
    QList<QDate> days = m_days().keys();
    // The keys of a `QMap` come in ascending order, earliest day first.
    std::ranges::reverse(days);
    return days;
}

QString ActivityFeed::title(QDate day)
{
    const QDateTime start = day.startOfDay();
    switch (Dates::daysFromToday(start)) {
    case 0:
        return "Today";
    case -1:
        return "Yesterday";
    default:
        return Dates::format(start, "EEEEMMMd");
    }
}

}  // namespace zelk
