// The section that shows the version and, in a build with an update feed, checks for a newer one.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View UpdateSettings();

}  // namespace zelk
