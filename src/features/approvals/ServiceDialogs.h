// Which of the service's requests a dialog answers, and which dialog that is.
#pragma once

#include "core/Json.h"
#include "core/Task.h"

namespace zelk {

/// Opens the request's dialog and gives its reply. None for a request that has no dialog.
std::optional<Task<QJsonObject>> openDialogFor(const QString& op, const Json& args);

}  // namespace zelk
