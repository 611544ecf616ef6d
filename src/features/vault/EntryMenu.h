// The context menu of an entry. It holds no secret: each is fetched behind a prompt, straight to the pasteboard.
#pragma once

#include "kit/controls/Menu.h"
#include "model/Entry.h"

namespace zelk {

MenuItems EntryMenu(const Entry& entry);

}  // namespace zelk
