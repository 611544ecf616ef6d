// Opening the application when the user logs in.
#pragma once

namespace zelk {

class LoginItem {
public:
    enum class Status { notRegistered, enabled, requiresApproval };

    virtual ~LoginItem() = default;

    virtual Status status() = 0;
    /// Fails with a `ZelkError` whose message is the system's description.
    virtual void setRegistered(bool registered) = 0;
};

}  // namespace zelk
