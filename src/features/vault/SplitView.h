// A sidebar beside a pane, with a line between them that the user can drag.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// The sidebar starts at the ideal one of `sidebarWidths`; the pane takes the rest.
View SplitView(View sidebar, Span sidebarWidths, View pane);

}  // namespace zelk
