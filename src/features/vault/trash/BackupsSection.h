// The copies of the vault that the service keeps, as a section of a grouped form, each with a way back to it.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// Loads the list each time it comes on screen.
View BackupsSection();

}  // namespace zelk
