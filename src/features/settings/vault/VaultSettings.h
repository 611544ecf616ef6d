// The Vault tab: where the vault is, its recovery key, when it locks itself, and its backups.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View VaultSettings();

}  // namespace zelk
