// The dialog that asks for the account's password.
#pragma once

#include "core/Task.h"
#include "model/requests/MacPasswordRequest.h"

namespace zelk {

/// Gives "saved" and, with it, "password". While one is open, a second is refused.
Task<QJsonObject> macPassword(MacPasswordRequest request);

}  // namespace zelk
