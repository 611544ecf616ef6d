// Recently Deleted: the entries in the service's trash, to restore or to delete for good.
#pragma once

#include "kit/layout/View.h"
#include "model/Entry.h"

namespace zelk {

View TrashView();

/// "deleted 3 days ago, goes in 26 days".
QString deletionLine(const Trashed& trashed);

}  // namespace zelk
