/*
 * Drives Auth against a fake authenticator to show how asks are queued, withdrawn and reported.
 * The end of a prompt lets the service's next ask through, and await() then collects what each
 * task came to. The service is never launched here; the fake's answers and settings decide.
 */
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Gatekeeping : WorldTest {
    // Without a preset answer a prompt stays on screen until the test ends it.
    Gatekeeping() { prompts.answer.reset(); }

    FakeAuthenticator& prompts = platform.authenticator();
};

}  // namespace

TEST_F(Gatekeeping, PromptsForTheServiceTakeTurnsAndTheUsersOwnDoNot)
{
    Task<Auth::Answer> answers[] = {Auth::approve("1", "a"), Auth::approve("2", "b"), Auth::approve("3", std::nullopt)};
    Task<bool> own = Auth::evaluate("own");
    EXPECT_THAT(prompts.reasons(), ElementsAre("1", "own"));

    // The four outcomes reach 1, own, 2 and 3 in turn. The end of 1 makes room for 2, and a failed
    // prompt counts as declined just as a cancelled one does.
    prompts.finish(Prompt::Outcome::accepted);
    prompts.finish(Prompt::Outcome::cancelled);
    EXPECT_THAT(prompts.reasons(), ElementsAre("1", "own", "2"));
    prompts.finish(Prompt::Outcome::cancelled);
    prompts.finish(Prompt::Outcome::failed);

    EXPECT_FALSE(await(std::move(own)));
    EXPECT_EQ(Auth::reply(await(std::move(answers[0]))), R"({"approved": true})"_json);
    EXPECT_EQ(Auth::reply(await(std::move(answers[1]))), R"({"approved": false, "declined": true})"_json);
    EXPECT_EQ(await(std::move(answers[2])), Auth::Answer::declined);
}

TEST_F(Gatekeeping, AWithdrawnAskIsUnansweredWhetherShownOrQueued)
{
    Auth::cancel("shown");  // not asked yet, so it means nothing
    Task<Auth::Answer> shown = Auth::approve("shown", "shown");
    std::vector<Task<Auth::Answer>> queued;
    for (int count = 0; count < 10'000; ++count)
        queued.push_back(Auth::approve("queued", "queued"));
    Task<bool> last = Auth::approve("last");

    Auth::cancel("queued");
    // A withdrawn ask still waits for its turn. Once the shown one goes, the ten thousand pass
    // without a prompt and the last one appears.
    EXPECT_FALSE(queued.front().isReady());
    Auth::cancel("shown");
    EXPECT_EQ(Auth::reply(await(std::move(shown))), R"({"approved": false})"_json);
    EXPECT_EQ(await(std::move(queued.back())), Auth::Answer::unanswered);
    EXPECT_THAT(prompts.reasons(), ElementsAre("shown", "last"));
    EXPECT_EQ(prompts.onScreen().size(), 1);
}

TEST_F(Gatekeeping, ConfirmingTakesTouchIDAloneWhereThereIsOne)
{
    prompts.answer = Prompt::Outcome::failed;
    EXPECT_EQ(await(Auth::confirm("why")), std::nullopt);
    // A failed Touch ID prompt isn't followed by one for the password.
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(prompts.prompts[0]->policy, Prompt::Policy::biometrics);

    prompts.answer = Prompt::Outcome::accepted;
    EXPECT_EQ(await(Auth::confirm("why")), "touch_id");
    prompts.hasBiometrics = false;
    EXPECT_EQ(await(Auth::confirm("why")), "password");
    // The preset answer is still "accepted", but with no way to ask there is nothing to accept.
    prompts.available = false;
    EXPECT_EQ(await(Auth::confirm("why")), std::nullopt);
}

TEST_F(Gatekeeping, TouchIDCanBeHiddenOnlyInDevelopment)
{
    sandbox.setEnv("ZELK_NO_TOUCH_ID", "1");
    EXPECT_TRUE(Auth::hasTouchID());
    // The variable counts only together with ZELK_HOME.
    sandbox.setEnv("ZELK_HOME", sandbox.path());
    EXPECT_FALSE(Auth::hasTouchID());
}
