// The main window's left column: search, the shelf tiles, the list of pages and entries, and the status footer.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View Sidebar();

}  // namespace zelk
