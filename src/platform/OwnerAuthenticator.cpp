/*
 * Shows our own prompts and shares one fingerprint reader among them. `show` puts a new prompt at
 * the front of `m_prompts`, and the watch set up in the constructor asks `nextForReader` who
 * should have the reader and lets `handReaderTo` move it there. A prompt that ends or gives up its
 * fingerprint therefore loses the reader without calling anyone here.
 */
#include "platform/OwnerAuthenticator.h"

namespace zelk {

using Fingerprint = OwnerPrompt::Fingerprint;

OwnerAuthenticator::OwnerAuthenticator(Account& account, FingerprintReader& reader)
    : m_account(account)
    , m_reader(reader)
{
    onChange(&m_watching, [this] { return nextForReader(); }, [this](auto prompt) { handReaderTo(prompt); });
}

OwnerAuthenticator::~OwnerAuthenticator()
{
    m_reader.stop();
}

bool OwnerAuthenticator::canEvaluate(Prompt::Policy policy)
{
    return presenter && (policy == Prompt::Policy::deviceOwner || m_reader.enrolled());
}

std::shared_ptr<Prompt> OwnerAuthenticator::show(Prompt::Policy policy, const QString& reason)
{
    auto prompt = std::make_shared<OwnerPrompt>(policy, reason, m_account, m_reader.enrolled());
    // The caller gets a prompt even so, but one already withdrawn, neither listed nor presented.
    if (!canEvaluate(policy)) {
        prompt->withdraw();
        return prompt;
    }
    m_prompts.update([&](auto& prompts) {
        prompts.removeIf([](const auto& earlier) { return earlier->ended(); });
        prompts.prepend(prompt);
    });
    presenter(prompt);
    return prompt;
}

// One touch answers one prompt: the newest, which lies on top of the others.
std::shared_ptr<OwnerPrompt> OwnerAuthenticator::nextForReader() const
{
    // The search stops at the newest prompt still open: when that one takes no fingerprint the
    // reader rests, even if an older one is waiting.
    for (const auto& prompt : m_prompts()) {
        if (!prompt->ended())
            return prompt->fingerprint() == Fingerprint::none ? nullptr : prompt;
    }
    return nullptr;
}

void OwnerAuthenticator::handReaderTo(std::shared_ptr<OwnerPrompt> prompt)
{
    const auto earlier = std::exchange(m_listening, prompt);
    // A prompt that gave up its fingerprint is at `none` by now and must not go back to waiting.
    if (earlier && earlier->fingerprint() == Fingerprint::listening)
        earlier->fingerprint = Fingerprint::waiting;
    if (!prompt)
        return m_reader.stop();
    prompt->fingerprint = Fingerprint::listening;
    m_reader.listen([prompt](FingerprintReader::Reading reading) { prompt->touched(reading); });
}

}  // namespace zelk
