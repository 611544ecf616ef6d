// The recovery key in large type, with the ways to keep it.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// With `hide`, it has a button that calls it.
View KeyCard(const QString& key, const Action& hide = {});

}  // namespace zelk
