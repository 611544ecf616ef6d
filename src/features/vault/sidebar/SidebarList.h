// The sidebar's scrolling list, whose selection is the main window's route. Only the rows in view exist.
#pragma once

#include "features/vault/sidebar/SidebarModel.h"
#include "kit/layout/View.h"

namespace zelk {

/// The object name of the list, by which the main window hands it the focus.
inline constexpr auto sidebarListName = "sidebarList";

View SidebarList(const std::shared_ptr<SidebarModel>& model);

}  // namespace zelk
