// The named operations: each builds one request and reads its result.
#include "engine/Engine.h"

namespace zelk {

// A reply that is no object is decoded as an empty one. A failed call throws to the caller.
Task<std::optional<Entry>> Engine::upsert(QJsonObject patch)
{
    co_return Entry::decode((co_await call("upsert", {{"patch", patch}})).toObject());
}

Task<std::optional<QString>> Engine::secret(QString id, QString field)
{
    const QJsonValue result = co_await callQuietly("secret", {{"id", id}, {"field", field}});
    // An empty string counts as a set field. Only a reply that is no string, such as the undefined
    // value of a failed call, gives none.
    co_return result.isString() ? std::optional(result.toString()) : std::nullopt;
}

Task<> Engine::bypassOn(QString id, QJsonObject consent)
{
    // Works on its own copy of `consent`: `granted` is not sent, and `id` replaces any that the
    // object already held.
    consent.remove("granted");
    consent.insert("id", id);
    co_await call("bypass_on", consent);
}

Task<> Engine::bypassOff(QString id)
{
    co_await call("bypass_off", {{"id", id}});
}

Task<> Engine::deleteEntry(QString id)
{
    co_await call("delete", {{"id", id}});
}

Task<> Engine::restore(QString id)
{
    co_await call("restore", {{"id", id}});
}

Task<> Engine::purge(QString id)
{
    co_await call("purge", {{"id", id}});
}

Task<> Engine::emptyTrash()
{
    co_await call("empty_trash");
}

Task<QList<Backup>> Engine::backups()
{
    co_return decodeAll<Backup>(Json::list(co_await callQuietly("backups")).value_or(QList<Json>()));
}

Task<> Engine::restoreBackup(QString name)
{
    co_await call("restore_backup", {{"name", name}});
}

// The service's error is returned as a value, so the caller finds it in the variant and need not
// catch it.
Task<std::variant<Json, ZelkError>> Engine::parseOTP(QString text)
{
    try {
        co_return Json((co_await call("parse_otp", {{"text", text}})).toObject());
    } catch (const ZelkError& error) {
        co_return error;
    }
}

// A failed call leaves the last known status in place, whereas `changeRemote` clears it when the
// reply holds no object.
Task<> Engine::loadRemote()
{
    if (const std::optional<Json> status = Json::from(co_await callQuietly("remote_status")))
        remote = RemoteStatus::decode(*status);
}

Task<> Engine::setRemotePIN(QString pin)
{
    return changeRemote("remote_set_pin", {{"pin", pin}});
}

Task<> Engine::remoteOff()
{
    return changeRemote("remote_off", {});
}

Task<> Engine::forgetDevice(QString id)
{
    return changeRemote("remote_forget", {{"id", id}});
}

// A failed call throws before `remote` is touched, so the old status stays.
Task<> Engine::changeRemote(QString op, QJsonObject args)
{
    const std::optional<Json> status = Json::from(co_await call(std::move(op), std::move(args)));
    remote = status ? std::optional(RemoteStatus::decode(*status)) : std::nullopt;
}

}  // namespace zelk
