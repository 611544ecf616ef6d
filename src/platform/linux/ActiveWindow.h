// The window that has the focus on Wayland, where only the applications can tell: through the accessibility bus.
#pragma once

#include "core/Clock.h"
#include "core/Task.h"

#include <QString>

namespace zelk::ActiveWindow {

struct Found {
    /// The same for as long as the window lives.
    quint64 id = 0;
    qint64 process = 0;
};

/// None where no application that speaks to the accessibility bus says that its window is active. An application
/// that doesn't answer within a moment counts as having no window.
Task<std::optional<Found>> find();

/// Waits until an application says that one of its windows is active, for at most `within`.
Task<> awaitOne(Duration within);

/// Whether the desktop has asked applications to speak to the accessibility bus, which most do only then.
Task<bool> accessibilityIsOn();

}  // namespace zelk::ActiveWindow
