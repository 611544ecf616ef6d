#include "features/approvals/password/MacPasswordForm.h"

#include "platform/Platform.h"

namespace zelk {

MacPasswordForm::MacPasswordForm(MacPasswordRequest request, Finish finish)
    : request(std::move(request))
    , m_finish(std::move(finish))
{
}

Task<> MacPasswordForm::save()
{
    if (!ready())
        co_return;
    const auto self = shared_from_this();  // the window may close while the check runs
    const QString given = password();  // and the field may change
    busy = true;
    problem = std::nullopt;
    if (co_await Platform::shared().account().check(given))
        m_finish({{"saved", true}, {"password", given}});
    else
        problem = "that isn't this Mac's password.";
    busy = false;
}

}  // namespace zelk
