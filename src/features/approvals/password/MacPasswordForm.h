// The account's password on its way to the service, which only ever gets one that the system accepted.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"
#include "features/approvals/Finish.h"
#include "model/requests/MacPasswordRequest.h"

namespace zelk {

class MacPasswordForm : public std::enable_shared_from_this<MacPasswordForm> {
public:
    static QJsonObject refusal() { return {{"saved", false}}; }

    MacPasswordForm(MacPasswordRequest request, Finish finish);

    const MacPasswordRequest request;
    Property<QString> password;
    Property<bool> busy;
    Property<std::optional<QString>> problem;

    bool ready() const { return !password().isEmpty() && !busy(); }

    Task<> save();
    void refuse() const { m_finish(refusal()); }

private:
    Finish m_finish;
};

}  // namespace zelk
