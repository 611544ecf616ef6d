// Running the event loop until something has happened. The limit only keeps a broken test from hanging.
#pragma once

#include "core/Task.h"

#include <chrono>
#include <functional>

namespace zelk {

/// Whether the condition came true.
[[nodiscard]] bool eventually(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));

/// Delivers what is already queued, `deleteLater()` included.
void flushEvents();

/// The result of a task, or its exception.
template <typename T>
T await(Task<T> task)
{
    if (!eventually([&] { return task.isReady(); }))
        qFatal("a task never finished");
    return task.operator co_await().await_resume();
}

}  // namespace zelk
