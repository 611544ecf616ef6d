// The dialog that lets an agent change a saved value.
#pragma once

#include "core/Task.h"
#include "model/requests/ChangeRequest.h"

namespace zelk {

/// Gives "approved", and with a refusal "declined".
Task<QJsonObject> approveChange(ChangeRequest request);

}  // namespace zelk
