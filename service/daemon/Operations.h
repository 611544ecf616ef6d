// What the application can ask of the service. docs/service-protocol.md gives each one's arguments and result.
#pragma once

#include "service/daemon/Arguments.h"
#include "service/daemon/Waits.h"
#include "service/vault/Entry.h"
#include "service/vault/Vault.h"

namespace zelk::service {

/// What operations work on.
struct Context {
    Vault vault;
    Waits waits;
    /// Records that were saved to the log, and that the application has yet to hear of.
    QList<QJsonObject> activity;
};

struct Operation {
    const char* name;
    QJsonValue (*perform)(Context&, const Arguments&);
};

std::span<const Operation> vaultOperations();
std::span<const Operation> entryOperations();
std::span<const Operation> trashOperations();
std::span<const Operation> importOperations();
std::span<const Operation> agentOperations();

/// Fails with "not_found" for an entry that is gone or in the trash.
Entry entryWithId(const kdbx::Database& database, const QString& id);
/// Removes what has been in the trash for 30 days. What cannot be removed now waits for the next time.
void purgeExpiredTrash(Vault& vault);

}  // namespace zelk::service
