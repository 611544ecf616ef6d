// The authenticator of a desktop that has no prompt of its own to offer: it shows ours.
#pragma once

#include "platform/OwnerPrompt.h"

namespace zelk {

class OwnerAuthenticator final : public Authenticator {
public:
    OwnerAuthenticator(Account& account, FingerprintReader& reader);
    ~OwnerAuthenticator() override;

    bool canEvaluate(Prompt::Policy policy) override;
    std::shared_ptr<Prompt> show(Prompt::Policy policy, const QString& reason) override;

    /// Opens a window for the prompt, which closes when the prompt has ended. Without it nothing can be evaluated.
    std::function<void(std::shared_ptr<OwnerPrompt>)> presenter;

private:
    std::shared_ptr<OwnerPrompt> nextForReader() const;
    void handReaderTo(std::shared_ptr<OwnerPrompt> prompt);

    Account& m_account;
    FingerprintReader& m_reader;
    Property<QList<std::shared_ptr<OwnerPrompt>>> m_prompts;
    std::shared_ptr<OwnerPrompt> m_listening;
    QObject m_watching;
};

}  // namespace zelk
