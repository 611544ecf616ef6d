// What the user did to bypass and notifications. It lies inside the vault, so a record is saved in one write
// with the change that it tells of, and only a holder of the key can have written it.
#pragma once

#include "service/kdbx/Database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zelk::service::ActivityLog {

/// Activity records as they go on the wire, newest first.
QJsonArray newest(const kdbx::Database& database, qsizetype limit);
/// Gives the record that it added.
QJsonObject add(kdbx::Database& database, const QString& op, const QString& entryName, const QString& detail = {});
void copy(const kdbx::Database& from, kdbx::Database& to);
/// Adds the records that only `from` holds, in the order of their times. Says whether there were any.
bool merge(const kdbx::Database& from, kdbx::Database& to);

}  // namespace zelk::service::ActivityLog
