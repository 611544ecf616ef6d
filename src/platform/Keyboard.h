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

    /// Whether typing is allowed now, without asking anyone.
    virtual bool permitted() = 0;
    /// Whether typing may go on. Where the desktop asks the user, this asks, and the answer holds for as long as the
    /// desktop keeps it.
    virtual Task<bool> permit() { co_return permitted(); }
    /// What kept the last `permit` from going through and what the user can do, where no setting of ours can allow
    /// it; empty where typing is permitted or a setting allows it.
    virtual QString refusal() { return {}; }
    /// None when no window is in front, or it does not say whose it is.
    virtual Task<std::optional<FrontWindow>> front() = 0;
    /// Why the last `front` found none, where the desktop could tell more and the user can change that; else empty.
    virtual QString frontUnknown() { return {}; }
    /// Why this desktop can't type all of the text, where it can't; empty where it can. It names no character, since
    /// the text may be a secret.
    virtual QString cannotType(const QString& text)
    {
        Q_UNUSED(text);
        return {};
    }
    /// Types one user-perceived character as it stands, whatever the layout and whichever keys are held.
    /// False, with the character left out, when `window` is no longer in front. Await each before the next.
    virtual Task<bool> type(QString character, quint64 window) = 0;
};

}  // namespace zelk
