// What the trash and the backups share: a change to the vault that may fail, and is followed by a reload either way.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

#include <QString>

#include <memory>

namespace zelk {

/// The message of the last change, if that failed.
using Problem = std::shared_ptr<Property<std::optional<QString>>>;

Task<> changeAndReload(Task<> change, Problem problem);

}  // namespace zelk
