// The Browser tab: where the extension is connected, how to install it, and the browsers that were allowed.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View BrowserSettings();

}  // namespace zelk
