// The dialog that lets an agent's command run.
#pragma once

#include "core/Task.h"
#include "model/requests/CommandRequest.h"

namespace zelk {

/// Gives "approved" and, for a command with blanks, "values", "remember" and "reuse"; with a refusal, "declined".
Task<QJsonObject> approveCommand(CommandRequest request);

}  // namespace zelk
