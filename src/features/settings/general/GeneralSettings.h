// The General tab: how zelk starts, shows itself, waits and quits, and what the desktop allows it.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View GeneralSettings();

}  // namespace zelk
