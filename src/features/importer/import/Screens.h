// The three screens of the import window, in the order in which the user meets them.
#pragma once

#include "features/importer/import/Import.h"
#include "kit/layout/View.h"

namespace zelk {

View sourcesScreen(const std::shared_ptr<Import>& state);
View pickerScreen(const std::shared_ptr<Import>& state);
View doneScreen(const std::shared_ptr<Import>& state, const Action& close);

}  // namespace zelk
