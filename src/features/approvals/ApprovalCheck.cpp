/*
 * A check runs through `confirm`, which takes either the PIN path or the system prompt, depending
 * on `usePIN` at that moment. Both paths return whether the user passed and leave the reason in
 * `problem` if not. When the PIN can't be checked at all, `usePIN` turns false, so the next
 * `confirm` uses the prompt.
 */
#include "features/approvals/ApprovalCheck.h"

#include "engine/Engine.h"
#include "model/Pin.h"
#include "system/Auth.h"

namespace zelk {

// The parameter has been moved from by the time `usePIN` is set, hence `this->terms`.
ApprovalCheck::ApprovalCheck(Terms terms)
    : terms(std::move(terms))
    , usePIN(this->terms.pin && !Auth::hasTouchID())
{
}

void ApprovalCheck::setPIN(const QString& typed)
{
    m_pin = Pin::filtered(typed);
}

bool ApprovalCheck::ready() const
{
    return !busy() && (!usePIN() || Pin::complete(pin()));
}

QString ApprovalCheck::symbol() const
{
    return !usePIN() && Auth::hasTouchID() ? "touchid" : "lock.fill";
}

// Does not test `ready` itself, so the caller's button must. `busy` covers the whole wait and
// makes `ready` false meanwhile.
Task<bool> ApprovalCheck::confirm()
{
    busy = true;
    problem = std::nullopt;
    const bool passed = co_await (usePIN() ? checkPIN() : prompt());
    busy = false;
    co_return passed;
}

Task<bool> ApprovalCheck::checkPIN()
{
    try {
        const Json result = (co_await Engine::shared().call("check_pin", {{"pin", pin()}})).toObject();
        if (result.flag("ok", false))
            co_return true;
        // A reply without "ok" counts as a wrong PIN, and one without "left" as no tries left.
        const qint64 left = result.integer("left", 0);
        problem = "that's not the PIN. " + QString::number(left) + (left == 1 ? " try" : " tries") + " left.";
        missedPIN = true;
    } catch (const ZelkError& error) {
        usePIN = false;
        problem = error.message + ". click " + terms.verb + " to use the Mac password.";
    }
    // Reached after a wrong PIN and after an error alike, so the next try starts with an empty
    // field.
    m_pin = QString();
    co_return false;
}

Task<bool> ApprovalCheck::prompt()
{
    if (co_await Auth::approve(terms.reason, terms.ask) == Auth::Answer::yes)
        co_return true;
    const QString means = Auth::hasTouchID() ? "Touch ID" : "the password";
    problem = means + " didn't go through. try again, or " + terms.refusal + u'.';
    co_return false;
}

}  // namespace zelk
