// Typing into the window that has the focus.
#pragma once

#include "core/Task.h"
#include "platform/Workspace.h"

namespace zelk {

struct FrontWindow {
    quint64 window = 0;
    Application application;
    bool operator==(const FrontWindow&) const = default;
};

class Keyboard {
public:
    virtual ~Keyboard() = default;

    virtual bool permitted() = 0;
    /// What keeps this desktop from letting anyone type, and what the user can do instead, when no setting can allow
    /// it; empty where typing is permitted or a setting allows it.
    virtual QString refusal() { return {}; }
    /// None when no window is in front, or it does not say whose it is.
    virtual std::optional<FrontWindow> front() = 0;
    /// Types one user-perceived character as it stands, whatever the layout and whichever keys are held.
    /// False, with the character left out, when `window` is no longer in front. Await each before the next.
    virtual Task<bool> type(QString character, quint64 window) = 0;
};

}  // namespace zelk
