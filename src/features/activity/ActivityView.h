// The page that tells what agents are doing and have done. While it is shown, nothing counts as unseen.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `showImport` is where a vault without logins leads.
View ActivityView(const Action& showImport);

}  // namespace zelk
