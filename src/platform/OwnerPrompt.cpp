/*
 * Decides one prompt by password, by fingerprint or by whichever of the two succeeds first.
 * `submit` has the account check what was typed, `touched` takes what the reader saw, and each
 * counts its own failures. `OwnerAuthenticator` sets `fingerprint` to tell whether this prompt has
 * the reader now.
 */
#include "platform/OwnerPrompt.h"

namespace zelk {
namespace {

constexpr int tries = 3;

}  // namespace

OwnerPrompt::OwnerPrompt(Policy policy, QString reason, Account& account, bool withFingerprint)
    : Prompt(policy, std::move(reason))
    , fingerprint(withFingerprint ? Fingerprint::waiting : Fingerprint::none)
    , m_account(account)
{
    // However the prompt ends, `cancel` included, what was typed doesn't stay in the property.
    onChange(&m_watching, [this] { return ended(); }, [this](bool) { password = QString(); });
}

QString OwnerPrompt::headline() const
{
    const bool endsSentence = reason.endsWith('.') || reason.endsWith('?') || reason.endsWith(u'…');
    return "zelk is trying to " + reason + (endsSentence ? "" : ".");
}

QString OwnerPrompt::instruction() const
{
    if (fingerprint() == Fingerprint::listening) {
        return takesPassword() ? "touch the fingerprint reader or enter your password to allow this."
                               : "touch the fingerprint reader to allow this.";
    }
    return takesPassword() ? "enter your password to allow this." : "answer zelk's other prompt first.";
}

bool OwnerPrompt::canSubmit() const
{
    return takesPassword() && !password().isEmpty() && !busy() && !ended();
}

Task<> OwnerPrompt::submit()
{
    if (!canSubmit())
        co_return;
    // Holds the prompt while the account checks, should everyone else let go of it. This needs a
    // prompt that a `shared_ptr` owns.
    const auto self = shared_from_this();
    busy = true;
    problem = QString();
    const bool right = co_await m_account.check(password());

    password = QString();
    if (right) {
        end(Outcome::accepted);
    } else if (++m_wrongPasswords == tries) {
        // The first and second wrong password leave the prompt open for another try; the third
        // ends it.
        end(Outcome::failed);
    } else {
        problem = "that isn't your password. try again.";
        busy = false;
    }
}

void OwnerPrompt::touched(FingerprintReader::Reading reading)
{
    if (fingerprint() != Fingerprint::listening)
        return;
    using enum FingerprintReader::Reading;
    switch (reading) {
    case match:
        end(Outcome::accepted);
        break;
    case noMatch:
        if (++m_wrongFingers == tries)
            giveUpFingerprint(Outcome::failed);
        else
            problem = "that finger wasn't recognized. try again.";
        break;
    case unclear:
        // Not counted as a wrong finger, so it never uses up a try.
        problem = "the reader didn't get that. try again.";
        break;
    case unavailable:
        giveUpFingerprint(Outcome::unanswered);
        break;
    }
}

void OwnerPrompt::giveUpFingerprint(Outcome outcome)
{
    // Without a password no other way is left, so the prompt ends. Otherwise it goes on with the
    // password alone, and `none` makes the authenticator take the reader back.
    if (!takesPassword())
        return end(outcome);
    const Batch batch;
    problem = outcome == Outcome::failed ? "that finger wasn't recognized." : "";
    fingerprint = Fingerprint::none;
}

}  // namespace zelk
