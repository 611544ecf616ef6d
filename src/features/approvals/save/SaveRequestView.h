// The dialog in which the user saves a login for an agent, out of the agent's sight.
#pragma once

#include "core/Task.h"
#include "model/requests/SaveRequest.h"

namespace zelk {

/// Gives "saved", and with it the "patch" for the service to apply.
Task<QJsonObject> saveRequest(SaveRequest request);

}  // namespace zelk
