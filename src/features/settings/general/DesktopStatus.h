// What the desktop lets zelk do: open at login, show notifications, type, and read the screen.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

namespace zelk {

class DesktopStatus : public std::enable_shared_from_this<DesktopStatus> {
public:
    /// This desktop never asks for permission, so there is no state in which it has not yet been asked.
    enum class NoticeState { loading, on, off };

    DesktopStatus();

    /// Always the real state of the login item.
    Property<bool> atLogin;
    Property<std::optional<QString>> loginProblem;
    Property<bool> axOK;
    Property<bool> screenOK;
    Property<NoticeState> notices = NoticeState::loading;

    void setAtLogin(bool on);
    /// Looks at the permissions and the notifications again.
    Task<> refresh();
};

}  // namespace zelk
