// The sidebar's scrolling list, whose selection is the main window's route. Only the rows in view exist.
#pragma once

#include "features/vault/sidebar/SidebarModel.h"
#include "kit/layout/View.h"

namespace zelk {

View SidebarList(const std::shared_ptr<SidebarModel>& model);

}  // namespace zelk
