// Whether an agent may replace a saved value.
#pragma once

#include "features/approvals/ApprovalCheck.h"
#include "features/approvals/Finish.h"
#include "model/Entry.h"
#include "model/requests/ChangeRequest.h"

namespace zelk {

class ChangeApproval : public std::enable_shared_from_this<ChangeApproval> {
public:
    static QJsonObject refusal() { return {{"approved", false}, {"declined", true}}; }

    ChangeApproval(ChangeRequest request, Finish finish);

    const ChangeRequest request;
    ApprovalCheck check;
    Property<bool> shown;

    bool masked() const { return request.secret && !shown(); }
    /// The card's facts as the vault has them now.
    std::optional<CardInfo> card() const;

    Task<> confirm();
    void refuse() const { m_finish(refusal()); }

private:
    Finish m_finish;
};

}  // namespace zelk
