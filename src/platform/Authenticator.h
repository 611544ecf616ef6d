// Prompts with which the person at the computer proves that they are its owner.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

#include <QString>

#include <memory>

namespace zelk {

/// One prompt, from when it is shown until it ends. Only its first ending counts.
class Prompt {
public:
    enum class Policy {
        deviceOwner,  // the account's password, or a fingerprint
        biometrics,  // a fingerprint alone
    };
    enum class Outcome {
        accepted,
        cancelled,  // by the user
        failed,  // too many wrong tries
        unanswered,  // withdrawn, or it could not be shown
    };

    Prompt(Policy policy, QString reason)
        : policy(policy)
        , reason(std::move(reason))
    {
    }
    virtual ~Prompt() = default;

    /// For the one task that waits for the ending.
    OneShot<Outcome> outcome() const { return m_outcome; }
    /// Observable.
    bool ended() const { return m_ended(); }
    /// Takes the prompt off the screen, unanswered.
    void withdraw() { end(Outcome::unanswered); }

    const Policy policy;
    const QString reason;

protected:
    void end(Outcome outcome);

private:
    Property<bool> m_ended;
    OneShot<Outcome> m_outcome;
};

class Authenticator {
public:
    virtual ~Authenticator() = default;

    /// Answers at once, from what was last learnt of the hardware.
    virtual bool canEvaluate(Prompt::Policy policy) = 0;
    /// Shows a prompt, beside any that are up. One that cannot be shown has already ended, unanswered.
    virtual std::shared_ptr<Prompt> show(Prompt::Policy policy, const QString& reason) = 0;
};

}  // namespace zelk
