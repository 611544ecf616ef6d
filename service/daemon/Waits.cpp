/*
 * Keeps the wait times in a file of their own. Reading goes through the table of defaults, so a
 * missing or unusable value falls back to its default. Writing starts from such a reading and
 * therefore stores a value for each kind.
 */
#include "service/daemon/Waits.h"

#include "core/Json.h"
#include "service/Errors.h"
#include "service/vault/Disk.h"

namespace zelk::service {
namespace {

constexpr std::pair<const char*, qint64> defaults[] = {
    {"blanks", 900},
    {"save", 900},
    {"approve", 300},
    {"mac_password", 300},
    {"browser", 180},
    {"phone", 900},
};

bool isWait(const QJsonValue& seconds)
{
    // toInteger gives 0 for a text or for 2.5, so the lower bound refuses those too. 86400 passes,
    // 86401 doesn't.
    return seconds.toInteger() >= 1 && seconds.toInteger() <= 24 * 3600;
}

}  // namespace

QJsonObject Waits::read() const
{
    const Json stored = Json::parse(readFile(path()).value_or(QByteArray())).value_or(Json());
    QJsonObject waits;
    for (const auto& [kind, seconds] : defaults)
        waits.insert(kind, isWait(stored.value(kind)) ? stored.value(kind) : seconds);
    return waits;
}

void Waits::write(const QJsonObject& changes)
{
    // Held from the reading to the replacing, so that another holder of this lock can't save in
    // between.
    const FolderLock folderLock(m_folder);
    QJsonObject waits = read();
    for (const QString& kind : changes.keys()) {
        if (!waits.contains(kind))
            throw badRequest("zelk has no wait called `" + kind + u'`');
        if (!isWait(changes[kind]))
            throw badRequest("a wait is a whole number of seconds, up to a day");
        waits[kind] = changes[kind];
    }
    // Not under the vault's name, which may hold what a killed service had yet to take in.
    StagedFile(path(), QJsonDocument(waits).toJson(), ".zelk-staged-waits").replace();
}

}  // namespace zelk::service
