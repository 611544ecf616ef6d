#include "service/vault/ActivityLog.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Json.h"

namespace zelk::service::ActivityLog {
namespace {

constexpr const char* logKey = "zelk.log";
constexpr qsizetype mostRecords = 1000;

}  // namespace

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
    QJsonArray records = newest(database, mostRecords - 1);
    records.prepend(record);
    database.setData(logKey, QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)));
    return record;
}

void copy(const kdbx::Database& from, kdbx::Database& to)
{
    to.setData(logKey, from.data(logKey));
}

}  // namespace zelk::service::ActivityLog
