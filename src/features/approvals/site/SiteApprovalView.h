// The dialog that lets a login be used on a new site.
#pragma once

#include "core/Task.h"
#include "model/requests/SiteRequest.h"

namespace zelk {

/// Gives "approved" and "remember".
Task<QJsonObject> approveSite(SiteRequest request);

}  // namespace zelk
