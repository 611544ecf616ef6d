/*
 * Ties a change request to the check that the user must pass: confirm() reports approval only
 * after the check succeeds, and otherwise reports nothing.
 */
#include "features/approvals/change/ChangeApproval.h"

#include "engine/Engine.h"

namespace zelk {

// The check reads from request, not from asked, which has been moved from by then. This relies on
// request being declared before check.
ChangeApproval::ChangeApproval(ChangeRequest asked, Finish finish)
    : request(std::move(asked))
    , check({.reason = request.reason,
          .ask = request.ask,
          .pin = request.pin,
          .verb = request.verb(),
          .refusal = "Not now"})
    , m_finish(std::move(finish))
{
}

std::optional<CardInfo> ChangeApproval::card() const
{
    const std::optional<Entry> entry = request.entryID ? Engine::shared().entry(*request.entryID) : std::nullopt;
    return entry ? entry->card : std::nullopt;
}

Task<> ChangeApproval::confirm()
{
    const auto self = shared_from_this();  // the window may close while the check runs
    if (check.ready() && co_await check.confirm())
        m_finish({{"approved", true}});
}

}  // namespace zelk
