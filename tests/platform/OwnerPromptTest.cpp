/*
 * Plays the owner of the device against OwnerAuthenticator, with a fake account that checks
 * passwords and a fake reader that reports touches on demand. The presenter catches each prompt
 * that would be shown, and the tests then type, touch, cancel or withdraw and look at how the
 * prompt ended. All prompts of a test share the one reader, so its listener also tells whether a
 * prompt is still listening.
 */
#include "platform/OwnerAuthenticator.h"
#include "support/FakePlatform.h"
#include "support/Printing.h"
#include "support/Waiting.h"

namespace zelk {
namespace {

using Outcome = Prompt::Outcome;
using Policy = Prompt::Policy;
using Reading = FingerprintReader::Reading;
using Fingerprint = OwnerPrompt::Fingerprint;

// A null listener means that nobody listens. The tests rely on this to see that a finished prompt
// has let go of the reader.
struct FakeReader final : FingerprintReader {
    bool enrolled() override { return hasFinger; }
    void listen(std::function<void(Reading)> newListener) override { listener = std::move(newListener); }
    void stop() override { listener = nullptr; }
    // Calls a copy, because the callback may call stop or listen and so replace the stored
    // function while it is running. A touch without a listener throws std::bad_function_call.
    void touch(Reading reading) const { std::function{listener}(reading); }

    bool hasFinger = true;
    std::function<void(Reading)> listener;
};

struct OwnerPromptTest : testing::Test {
    OwnerPromptTest()
    {
        authenticator.presenter = [this](auto prompt) { presented = prompt; };
    }

    std::shared_ptr<OwnerPrompt> show(Policy policy = Policy::deviceOwner)
    {
        authenticator.show(policy, "unlock your vault");
        return presented;
    }

    static void enter(OwnerPrompt& prompt, const QString& password)
    {
        prompt.password = password;
        prompt.submit();
    }

    // Taking the result without awaiting it is only valid once the prompt has ended, hence the
    // check first.
    static std::optional<Outcome> outcomeOf(const Prompt& prompt)
    {
        return prompt.ended() ? std::optional(prompt.outcome().await_resume()) : std::nullopt;
    }

    FakeAccount account;
    FakeReader reader;
    // Declared after the account and the reader, since it is built from them and has to be
    // destroyed before them.
    OwnerAuthenticator authenticator{account, reader};
    std::shared_ptr<OwnerPrompt> presented;
};

TEST_F(OwnerPromptTest, GivesThreeTriesAtThePassword)
{
    for (const auto& [last, outcome] : {std::pair(account.password, Outcome::accepted), {"third", Outcome::failed}}) {
        const auto prompt = show();
        // Empty passwords use up no try. These four entries count as two, which leaves one for the
        // last password.
        for (const char* wrong : {"", "first", "", "second"})
            enter(*prompt, wrong);
        EXPECT_FALSE(prompt->ended());
        EXPECT_EQ(prompt->password(), "");
        EXPECT_NE(prompt->problem(), "");
        enter(*prompt, last);
        EXPECT_EQ(outcomeOf(*prompt), outcome);
        EXPECT_FALSE(reader.listener);
    }
}

TEST_F(OwnerPromptTest, ACheckThatEndsLateChangesNothing)
{
    account.gate.hold();
    const auto cancelled = show();
    const auto withdrawn = show();
    // The second entry into the withdrawn prompt comes while its first check is still held, so it
    // must not start another: three entries, two checks.
    for (const auto& prompt : {cancelled, withdrawn, withdrawn})
        enter(*prompt, account.password);
    EXPECT_EQ(account.checked.size(), 2);

    cancelled->cancel();
    withdrawn->withdraw();
    EXPECT_EQ(cancelled->password(), "");
    // Both checks now end with the right password, yet neither may turn its prompt into an
    // accepted one.
    account.gate.release();
    EXPECT_EQ(outcomeOf(*cancelled), Outcome::cancelled);
    EXPECT_EQ(outcomeOf(*withdrawn), Outcome::unanswered);
}

TEST_F(OwnerPromptTest, OnlyTheOwnersPromptFallsBackFromFingerToPassword)
{
    const struct {
        QList<Reading> touches;
        Outcome outcome;
    } cases[] = {
        {{Reading::noMatch, Reading::unclear, Reading::noMatch, Reading::noMatch}, Outcome::failed},
        {{Reading::unavailable}, Outcome::unanswered},
    };
    // An unclear reading is not counted, so the first row reaches its third mismatch only with the
    // fourth touch. An unavailable reader gives up at once.
    for (const auto& [touches, outcome] : cases) {
        for (const Policy policy : {Policy::biometrics, Policy::deviceOwner}) {
            const auto prompt = show(policy);
            // Biometrics takes no password. If this entry counted, the prompt would be accepted
            // before the first touch.
            if (policy == Policy::biometrics)
                enter(*prompt, account.password);
            for (const Reading touch : touches)
                reader.touch(touch);
            EXPECT_FALSE(reader.listener);
            enter(*prompt, account.password);
            EXPECT_EQ(outcomeOf(*prompt), policy == Policy::biometrics ? outcome : Outcome::accepted);
        }
    }
}

TEST_F(OwnerPromptTest, OneTouchAnswersOnlyTheNewestPrompt)
{
    const auto older = show();
    const auto newer = show(Policy::biometrics);
    EXPECT_EQ(older->fingerprint(), Fingerprint::waiting);

    reader.touch(Reading::match);
    EXPECT_EQ(outcomeOf(*newer), Outcome::accepted);
    EXPECT_FALSE(older->ended());
    // The end of the newer prompt hands the reader back to the older one, and the touch that ended
    // it must not be passed on too.
    EXPECT_EQ(older->fingerprint(), Fingerprint::listening);
    reader.touch(Reading::match);
    EXPECT_EQ(outcomeOf(*older), Outcome::accepted);
}

TEST_F(OwnerPromptTest, WhatCannotBeShownIsUnanswered)
{
    // Without a finger, a prompt for biometrics alone ends before it is presented, while the
    // owner's prompt is still shown for its password.
    reader.hasFinger = false;
    EXPECT_EQ(outcomeOf(*authenticator.show(Policy::biometrics, "")), Outcome::unanswered);
    EXPECT_FALSE(presented);
    EXPECT_EQ(show()->fingerprint(), Fingerprint::none);
    authenticator.presenter = nullptr;
    EXPECT_EQ(outcomeOf(*authenticator.show(Policy::deviceOwner, "")), Outcome::unanswered);
}

}  // namespace
}  // namespace zelk
