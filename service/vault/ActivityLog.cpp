/*
 * Keeps the activity records as one JSON array, stored as text under a single key of the database.
 * `add`, and `merge` when it finds something new, read the array, change it and write it back
 * whole, with at most 1000 records. The newest must stand first, since shortening the array drops
 * records from its end.
 */
#include "service/vault/ActivityLog.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Json.h"

namespace zelk::service::ActivityLog {
namespace {

constexpr const char* logKey = "zelk.log";
constexpr qsizetype mostRecords = 1000;

}  // namespace

// A limit below zero counts as zero.
QJsonArray newest(const kdbx::Database& database, qsizetype limit)
{
    QJsonArray records = Json::document(database.data(logKey).toUtf8()).array();
    while (records.size() > std::max<qsizetype>(limit, 0))
        records.removeLast();
    return records;
}

QJsonObject add(kdbx::Database& database, const QString& op, const QString& entryName, const QString& detail)
{
    QJsonObject record{{"ts", Dates::iso(Clock::now())}, {"agent", "you"}, {"op", op}, {"entry", entryName},
        {"ok", true}, {"detail", detail}};
    if (op == "bypass_on")
        record.insert("sealed", true);
    // Leaves room for the new record: 999 old ones and this one make 1000.
    QJsonArray records = newest(database, mostRecords - 1);
    records.prepend(record);
    database.setData(logKey, QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)));
    return record;
}

void copy(const kdbx::Database& from, kdbx::Database& to)
{
    to.setData(logKey, from.data(logKey));
}

// Two records are the same one when all their fields are equal. If nothing is new, `to` is not
// written at all.
bool merge(const kdbx::Database& from, kdbx::Database& to)
{
    const QJsonArray theirs = newest(to, mostRecords);
    QSet<QJsonObject> known;
    std::vector<std::pair<QJsonObject, qsizetype>> records;
    for (const QJsonValue record : theirs) {
        known.insert(record.toObject());
        // The size before the insertion serves as the record's position: after three records of
        // `to`, the first new one gets 3. The sort below needs it, as it doesn't keep equal
        // elements in order by itself.
        records.emplace_back(record.toObject(), records.size());
    }
    const qsizetype before = qsizetype(records.size());
    for (const QJsonValue record : newest(from, mostRecords)) {
        if (!known.contains(record.toObject()))
            records.emplace_back(record.toObject(), records.size());
    }
    if (qsizetype(records.size()) == before)
        return false;
    // Times in one format sort as their texts do. Newest first; of one second, in the order they were.
    std::ranges::sort(records, [](const auto& left, const auto& right) {
        const QString leftTime = left.first["ts"].toString();
        const QString rightTime = right.first["ts"].toString();
        return leftTime != rightTime ? leftTime > rightTime : left.second < right.second;
    });
    QJsonArray merged;
    for (const auto& [record, position] : records | std::views::take(mostRecords))
        merged.append(record);
    to.setData(logKey, QString::fromUtf8(QJsonDocument(merged).toJson(QJsonDocument::Compact)));
    return true;
}

}  // namespace zelk::service::ActivityLog
