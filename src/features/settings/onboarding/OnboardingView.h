// The first-run window, which does not let the user finish before they have kept the recovery key.
#pragma once

#include "core/Task.h"

namespace zelk {

/// Opens the window, or brings it forward.
Task<> showOnboarding();

}  // namespace zelk
