/*
 * Tests a record against the agent, the entry, the outcome and the text, all of which must agree,
 * and collects the agents and entry names that a list of records offers as choices.
 */
#include "features/activity/ActivityFilter.h"

#include "core/Strings.h"

#include <QCollator>

namespace zelk {

QString ActivityFilter::title(Outcome outcome)
{
    // The outcome is the index, so the titles must stand in the order of the enum, with one for
    // each value.
    constexpr std::array titles{"Everything", "Went Through", "Refused"};
    return titles[size_t(outcome)];
}

bool ActivityFilter::keeps(const Activity& record) const
{
    if (agent && record.agent != *agent)
        return false;
    if (entry && !(record.entry && equalIgnoringCase(*record.entry, *entry)))
        return false;
    if ((outcome == Outcome::through && !record.ok) || (outcome == Outcome::refused && !record.refused()))
        return false;

    // A blank search keeps every record that got this far: any string contains the empty one, and
    // `agent` is always there to be asked.
    const QString sought = text.trimmed();
    const auto holds = [&](const std::optional<QString>& field) {
        return field && field->contains(sought, Qt::CaseInsensitive);
    };
    return holds(record.agent) || holds(record.verb()) || holds(record.entry) || holds(record.detail)
        || holds(record.folder) || holds(record.via);
}

QStringList ActivityFilter::agents(const QList<Activity>& records)
{
    QStringList names;
    for (const Activity& record : records)
        names.append(record.agent);
    names.removeDuplicates();
    names.sort();
    return names;
}

QStringList ActivityFilter::entries(const QList<Activity>& records)
{
    QStringList names;
    for (const Activity& record : records) {
        // Of "GitHub" and "github", the spelling met first is kept.
        if (record.entry && !names.contains(*record.entry, Qt::CaseInsensitive))
            names.append(*record.entry);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::sort(names, collator);
    return names;
}

}  // namespace zelk
