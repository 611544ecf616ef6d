// The vault as a whole: its lock, its log and its backups, and the wait times beside it.
#include "core/Dates.h"
#include "service/daemon/Operations.h"
#include "service/vault/ActivityLog.h"

namespace zelk::service {
namespace {

QJsonValue unlock(Context& context, const Arguments& args)
{
    // Without `create`, the vault is asked not to make a new one. A failed unlock throws, so the
    // purge below runs only on success. It handles its own errors, which keeps them out of this
    // reply.
    const bool created = context.vault.unlock(args.requiredText("password"), args.flag("create").value_or(false));
    purgeExpiredTrash(context.vault);
    return QJsonObject{{"created", created}};
}

QJsonValue lock(Context& context, const Arguments&)
{
    context.vault.lock();
    return {};
}

QJsonValue log(Context& context, const Arguments& args)
{
    // Without a `limit`, 200 records are asked for.
    return ActivityLog::newest(context.vault.database(), args.integer("limit").value_or(200));
}

QJsonValue backups(Context& context, const Arguments&)
{
    QJsonArray list;
    for (const Backups::Backup& backup : context.vault.backups())
        list.append(QJsonObject{{"name", backup.name}, {"at", Dates::iso(backup.at)}, {"size", backup.size}});
    return list;
}

QJsonValue restoreBackup(Context& context, const Arguments& args)
{
    // The name is one that backups lists.
    context.vault.restoreBackup(args.requiredText("name"));
    return {};
}

QJsonValue waits(Context& context, const Arguments&)
{
    return context.waits.read();
}

QJsonValue setWaits(Context& context, const Arguments& args)
{
    // Here it is only checked that `waits` is an object. The names and ranges in it are checked by
    // write, which fails with "bad_request" too.
    context.waits.write(args.requiredObject("waits").raw());
    return {};
}

// Daemon finds an operation by its exact name here, so these names are part of the protocol.
constexpr Operation operations[] = {
    {"unlock", unlock},
    {"lock", lock},
    {"log", log},
    {"backups", backups},
    {"restore_backup", restoreBackup},
    {"waits", waits},
    {"set_waits", setWaits},
};

}  // namespace

std::span<const Operation> vaultOperations()
{
    return operations;
}

}  // namespace zelk::service
