// Asks for the recovery key of a vault that no key at hand opens.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// What was typed stays when the message changes.
View RecoveryPrompt(const Value<QString>& message);

}  // namespace zelk
