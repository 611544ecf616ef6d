// The sheet in which the PIN for remote approvals is chosen.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `again` says that there is a PIN already. `done` gets the new one, or none when the user cancels.
View PINSheet(bool again, const std::function<void(std::optional<QString> pin)>& done);

}  // namespace zelk
