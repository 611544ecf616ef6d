// The user's desktop session: being away from it, leaving it, and our one running copy in it.
#pragma once

#include "core/Clock.h"
#include "core/Observe.h"
#include "core/Task.h"

namespace zelk {

class Session {
public:
    virtual ~Session() = default;

    /// The time since the user's last input; none where the desktop does not tell.
    virtual Task<std::optional<Duration>> idleTime() = 0;
    /// Whether the desktop told the time since the last input when it was last asked.
    Property<bool> reportsIdleTime{true};
    /// Makes this the one copy for the support folder. False when another runs, which is then reopened.
    virtual bool claimInstance() = 0;

    /// The computer is about to sleep, or its screens slept or locked. One sleep may call it several times.
    std::function<void()> onSleep;
    /// The user is logging out, or the process was told to end: quit without a question.
    std::function<void()> onLogOut;
    /// The application was launched again while this copy runs.
    std::function<void()> onReopen;
};

}  // namespace zelk
