// The user's desktop session: being away from it, leaving it, and our one running copy in it.
#pragma once

#include "core/Clock.h"
#include "core/Task.h"

namespace zelk {

class Session {
public:
    virtual ~Session() = default;

    /// The time since the user's last input; zero where the desktop does not tell.
    virtual Task<Duration> idleTime() = 0;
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
