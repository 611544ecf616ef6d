// The argument of "upsert": the keys of an entry that are to change.
#pragma once

#include "service/daemon/Operations.h"

namespace zelk::service {

/// Changes only what the patch carries. It may fail halfway, so it runs inside `Vault::change`.
void applyPatch(const Arguments& patch, Entry entry, const kdbx::Database& database);

}  // namespace zelk::service
