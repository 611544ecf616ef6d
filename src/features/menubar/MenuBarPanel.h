// The panel that drops from the menu-bar item: the vault's state, what agents are doing, and the main commands.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `dismiss` closes the window that the panel is shown in.
View MenuBarPanel(const Action& dismiss);

}  // namespace zelk
