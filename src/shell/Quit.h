// Quitting, which cuts agents off and so asks first.
#pragma once

#include "core/Shared.h"
#include "core/Task.h"

namespace zelk {

class Quit : public Shared<Quit> {
public:
    Quit() = default;

    /// Ends the application at once. `app/` sets it.
    std::function<void()> now = [] {};

    /// Quits if the user confirms it, or has turned the question off.
    static Task<> request();

private:
    bool m_asking = false;
};

}  // namespace zelk
