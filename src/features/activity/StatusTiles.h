// Three tiles that say what agents can reach: a browser, the plugin, and logins. One that lacks it leads to its set-up.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View statusTiles(const Action& showImport);

}  // namespace zelk
