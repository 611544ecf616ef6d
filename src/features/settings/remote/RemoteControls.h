// The changes that the Remote tab can ask of the service, and the last one that failed.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

#include <QString>

namespace zelk {

class RemoteControls : public std::enable_shared_from_this<RemoteControls> {
public:
    Property<bool> settingPIN;
    /// Stays until the next attempt to set the PIN.
    Property<std::optional<QString>> problem;

    /// Behind a prompt.
    Task<> setPIN(QString pin);
    Task<> forget(QString device);
    /// Behind a question.
    Task<> turnOff();

private:
    Task<> report(Task<> change);
};

}  // namespace zelk
