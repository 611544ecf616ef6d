// The section with a picker for each time that zelk waits for the user.
#pragma once

#include "features/settings/general/Waits.h"
#include "kit/layout/View.h"

namespace zelk {

/// It is left out while there are no times to show.
View WaitSettings(const std::shared_ptr<Waits>& waits);

}  // namespace zelk
