// The dialog that lets a new browser fill logins.
#pragma once

#include "core/Task.h"
#include "model/requests/BrowserRequest.h"

namespace zelk {

/// Gives "approved". While one is open for a browser, a second for that browser is refused.
Task<QJsonObject> approveBrowser(BrowserRequest request);

}  // namespace zelk
