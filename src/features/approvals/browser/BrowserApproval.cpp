#include "features/approvals/browser/BrowserApproval.h"

#include "system/Auth.h"

namespace zelk {

BrowserApproval::BrowserApproval(BrowserRequest request, Finish finish)
    : request(std::move(request))
    , m_finish(std::move(finish))
{
}

Task<> BrowserApproval::allow()
{
    const auto self = shared_from_this();  // the window may close while the prompt is up
    busy = true;
    if (co_await Auth::confirm("let " + request.name + " fill your logins"))
        m_finish({{"approved", true}});
    else
        problem = "Touch ID didn't go through.";
    busy = false;
}

}  // namespace zelk
