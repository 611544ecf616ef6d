// Whether a new browser may fill the user's logins.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"
#include "features/approvals/Finish.h"
#include "model/requests/BrowserRequest.h"

namespace zelk {

class BrowserApproval : public std::enable_shared_from_this<BrowserApproval> {
public:
    static QJsonObject refusal() { return {{"approved", false}}; }

    BrowserApproval(BrowserRequest request, Finish finish);

    const BrowserRequest request;
    Property<bool> busy;
    Property<std::optional<QString>> problem;  // stays through later tries

    Task<> allow();
    void refuse() const { m_finish(refusal()); }

private:
    Finish m_finish;
};

}  // namespace zelk
