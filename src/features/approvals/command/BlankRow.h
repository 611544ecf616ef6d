// The input for one blank of a command.
#pragma once

#include "features/approvals/command/BlankInput.h"
#include "kit/layout/View.h"

namespace zelk {

/// The input must outlive it.
View blankRow(BlankInput& input, bool focused);

}  // namespace zelk
