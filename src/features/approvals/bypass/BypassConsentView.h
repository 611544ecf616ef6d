// The dialog in which the user turns on bypass for an entry.
#pragma once

#include "core/Task.h"
#include "model/requests/BypassRequest.h"

namespace zelk {

/// Gives "granted" and, with it, "statement", "auth" and perhaps "until": the consent that `Engine::bypassOn` takes.
Task<QJsonObject> consentBypass(BypassRequest request);

}  // namespace zelk
