/*
 * Turns the engine's state, entries and activity into the values and short texts that the tray
 * item and its panel show. The functions read the shared engine at the time of the call and keep
 * nothing between calls, so a view that calls one again gets the current answer. Activity by the
 * user is filtered out both for the present moment and for the recent list.
 */
#include "features/menubar/Glance.h"

#include "core/Dates.h"
#include "engine/Engine.h"
#include "kit/style/Palette.h"

#include <map>

namespace zelk::Glance {
namespace {

constexpr qsizetype mostRecent = 5;

// Library entries and those of the value kind are left out of both numbers. With three other
// entries, one of them set to "never", the text ends in "2 of 3".
QString readyText()
{
    int total = 0;
    int usable = 0;
    for (const Entry& entry : Engine::shared().entries()) {
        if (entry.library || entry.knownKind() == Kind::value)
            continue;
        ++total;
        usable += entry.access() != u"never";
    }
    return "on, agents can use " + QString::number(usable) + " of " + QString::number(total);
}

}  // namespace

Status status()
{
    switch (Engine::shared().state().phase) {
    case EngineState::needsKey:
        return {"needs your recovery key", Tint::orange};
    case EngineState::failed:
        return {"couldn't start", Tint::red};
    case EngineState::starting:
        return {"starting", Ink::secondary};
    case EngineState::locked:
        return {"locked", Tint::orange};
    case EngineState::ready:
        break;
    }
    return {readyText(), Tint::green};
}

std::optional<Activity> now()
{
    std::optional<Activity> latest;
    for (const Activity& record : Engine::shared().live()) {
        // Strictly later, so of two records with the same time the first one stays.
        if (!record.byUser() && (!latest || record.ts > latest->ts))
            latest = record;
    }
    return latest;
}

QList<Entry> bypassed()
{
    // Names sort by character code, so "Zed" comes before "apple".
    std::multimap<QString, const Entry*> byName;  // equal keys keep their order
    for (const Entry& entry : Engine::shared().entries()) {
        if (entry.bypassed())
            byName.emplace(entry.name, &entry);
    }
    QList<Entry> entries;
    for (const auto& [name, entry] : byName)
        entries.append(*entry);
    return entries;
}

QList<Activity> recent()
{
    std::multimap<QDateTime, const Activity*, std::greater<>> newestFirst;
    for (const Activity& record : Engine::shared().activity()) {
        if (!record.byUser())
            newestFirst.emplace(record.ts, &record);
    }
    QList<Activity> records;
    for (auto next = newestFirst.begin(); next != newestFirst.end() && records.size() < mostRecent; ++next)
        records.append(*next->second);
    return records;
}

std::optional<Entry> entry(const Activity& record)
{
    return record.entry ? Engine::shared().entryNamed(*record.entry) : std::nullopt;
}

QString until(const Entry& entry)
{
    if (!entry.bypassed() || !entry.bypass->until)
        return "until you turn it off";
    const QDateTime& end = *entry.bypass->until;
    return "until " + Dates::format(end, Dates::daysFromToday(end) == 0 ? "jmm" : "EEEjmm");
}

QString when(const QDateTime& time)
{
    const qint64 days = Dates::daysFromToday(time);
    // For today the time alone, for the day before "yesterday", for any other day the weekday.
    return days == -1 ? "yesterday" : Dates::format(time, days == 0 ? "jmm" : "EEE");
}

}  // namespace zelk::Glance
