// Tells the user what a check for updates found.
#pragma once

#include "system/Updates.h"

namespace zelk {

/// For a newer release, offers to open its page.
Task<> tellOfUpdate(Updates::Finding finding);

}  // namespace zelk
