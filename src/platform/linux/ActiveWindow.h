// The window that has the focus on Wayland, where only the applications can tell: through the accessibility bus.
#pragma once

#include "core/Task.h"

#include <QString>

namespace zelk::ActiveWindow {

struct Found {
    /// The same for as long as the window lives.
    quint64 id = 0;
    qint64 process = 0;
    /// What its application calls itself there.
    QString application;
};

/// None where no application that speaks to the accessibility bus says that its window is active.
Task<std::optional<Found>> find();

}  // namespace zelk::ActiveWindow
