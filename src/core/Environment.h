// The development switches, and the support folder that the application and the service must agree on.
#pragma once

#include <QString>

#include <optional>

namespace zelk::Environment {

/// None when the variable is unset; an empty value counts as set.
std::optional<QString> value(const char* name);

/// `ZELK_HOME`, whose presence marks a development run.
std::optional<QString> devHome();

/// Where the vault, its backups, the icon cache and the service's log live.
QString supportDir();
/// Makes the support folder for its owner alone, or makes one that is there so. Fails with a `ZelkError` ("io") that
/// says why when it can't, as when another user owns it.
void makeSupportDir();

}  // namespace zelk::Environment
