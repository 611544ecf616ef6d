// A sidebar beside a pane, with a line between them that the user can drag.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// The sidebar starts at the ideal one of `sidebarWidths`; the pane takes the rest. Where that would be less than
/// `leastPaneWidth`, the sidebar gives way for as long as it must.
View SplitView(View sidebar, Span sidebarWidths, View pane, int leastPaneWidth);

}  // namespace zelk
