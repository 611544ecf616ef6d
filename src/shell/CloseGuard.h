// What stands between unsaved typing and a window that closes, or a page that is left.
#pragma once

#include <functional>

namespace zelk {

/// The form that owns the input sets both members; `Windows` and `UIState` only call them.
struct CloseGuard {
    std::function<bool()> isDirty = [] { return false; };
    /// May be empty. Whether saving also ends the edit is its own business.
    std::function<void()> save;
};

}  // namespace zelk
