// The ways to add something to the vault.
#pragma once

#include "kit/controls/Menu.h"
#include "model/Kind.h"

namespace zelk {

/// One item for each kind. A vault holds one Mac password at most, so that item opens it once it is there.
MenuItems NewMenu();

/// Opens the editor on a new entry.
MenuItem newEntryItem(Kind kind);

}  // namespace zelk
