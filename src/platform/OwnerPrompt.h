// The state of our own prompt for the account's password or a fingerprint.
#pragma once

#include "platform/Account.h"
#include "platform/Authenticator.h"
#include "platform/FingerprintReader.h"

namespace zelk {

class OwnerPrompt final : public Prompt, public std::enable_shared_from_this<OwnerPrompt> {
public:
    enum class Fingerprint {
        none,
        listening,
        waiting,  // a newer prompt has the reader
    };

    OwnerPrompt(Policy policy, QString reason, Account& account, bool withFingerprint);

    /// "zelk is trying to …".
    QString headline() const;
    /// How to go on.
    QString instruction() const;
    bool takesPassword() const { return policy == Policy::deviceOwner; }
    bool canSubmit() const;

    Task<> submit();
    void cancel() { end(Outcome::cancelled); }
    void touched(FingerprintReader::Reading reading);

    Property<QString> password;
    Property<bool> busy;
    /// Empty when there is none.
    Property<QString> problem;
    Property<Fingerprint> fingerprint;

private:
    void giveUpFingerprint(Outcome outcome);

    Account& m_account;
    int m_wrongPasswords = 0;
    int m_wrongFingers = 0;
    QObject m_watching;
};

}  // namespace zelk
