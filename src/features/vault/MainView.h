// The content of the main window: the sidebar, and beside it the state of the service link or the routed page.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View MainView();

}  // namespace zelk
