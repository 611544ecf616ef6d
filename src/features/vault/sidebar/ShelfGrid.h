// The tiles above the sidebar's list, which count each shelf's entries and choose one shelf.
#pragma once

#include "features/vault/sidebar/SidebarModel.h"
#include "kit/layout/View.h"

namespace zelk {

View ShelfGrid(const std::shared_ptr<SidebarModel>& model);

/// What a chosen shelf shows in place of entries: a way to its first one.
View EmptyShelf(Shelf shelf);

}  // namespace zelk
