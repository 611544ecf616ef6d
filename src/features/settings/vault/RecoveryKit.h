// The text file in which the user keeps the recovery key.
#pragma once

#include "core/Task.h"

#include <QString>

namespace zelk {

namespace RecoveryKit {

/// Asks where, writes the file and gives its path; none when the user cancels. Fails as `write` does.
Task<std::optional<QString>> save(QString key);

/// The file is its owner's alone from its first byte, and appears whole or not at all. Fails with a `ZelkError`.
void write(const QString& key, const QString& path);

}  // namespace RecoveryKit

}  // namespace zelk
