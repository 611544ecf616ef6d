/*
 * Tests the access choices on an entry's page: policy, scripts, notifications, bypass, and limits
 * to agents and folders. Outside an edit, a click shows its result at once and sends a patch to
 * the service, which the test can hold, refuse or answer; a refusal puts the old choice back.
 * During an edit, policy and scripts wait and are dropped on cancel. Tests that check the full
 * list of calls clear it after showing the page, so that it holds what the clicks caused.
 */
#include "features/entry/PageFixture.h"

#include <QDir>

namespace zelk {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Access = PageTest;

// The page calls the 10:00 start 2 hours ago, so the test clock stands at 12:00 and one hour is
// left.
const QJsonObject bypassForAnHour = R"({"bypass": {"at": "2026-06-17T10:00:00Z", "until": "2026-06-17T13:00:00Z",
    "auth": "password", "statement": "I agree", "asked_by": "claude"}})"_json;

TEST_F(Access, ChangesAreSentAtOnceAndTakenBackWhenRefused)
{
    service.fail("upsert", "the disk is full");
    // With the call held, the refusal can't arrive before both new choices have been seen on the
    // page.
    service.hold("upsert");
    show("login");
    click("Never");
    click("Scripts");
    EXPECT_TRUE(page->isChecked("Never") && page->isChecked("Scripts"));
    service.release("upsert");
    settle();
    EXPECT_TRUE(page->isChecked("Auto"));
    EXPECT_FALSE(page->isChecked("Scripts"));
    EXPECT_THAT(patches(),
        ElementsAre(R"({"id": "login", "policy": "never"})"_json, R"({"id": "login", "scripts": true})"_json));

    service.reply("upsert", {});
    click("Never");
    EXPECT_TRUE(page->isChecked("Never"));
    EXPECT_FALSE(page->has("Only for"));
    // A change that comes from outside replaces the choice made on the page; "ask" is the policy
    // shown as Touch ID.
    modify("login", {{"policy", "ask"}});
    EXPECT_TRUE(page->isChecked("Touch ID"));
}

TEST_F(Access, DuringAnEditOnlyNotificationsAreSentAtOnce)
{
    edit("login");
    click("Notifications");
    click("Scripts");
    click("Never");
    EXPECT_THAT(patches(), ElementsAre(R"({"id": "login", "quiet": true})"_json));
    click("Cancel");
    Ui::answerAlert("Don't Save");
    EXPECT_TRUE(page->isChecked("Auto"));
    EXPECT_FALSE(page->isChecked("Scripts"));
}

TEST_F(Access, SudoWithoutAskingNeedsConfirming)
{
    modify("mac", bypassForAnHour);
    show("mac");
    service.calls.clear();
    // A cancelled prompt must stop everything, including the bypass_off that would otherwise go
    // out before the upsert.
    platform.authenticator().answer = Prompt::Outcome::cancelled;
    click("Auto");
    EXPECT_THAT(reasons(), ElementsAre("let agents run sudo commands without asking"));
    EXPECT_THAT(service.ops(), IsEmpty());

    platform.authenticator().answer = Prompt::Outcome::accepted;
    click("Auto");
    EXPECT_THAT(service.ops(), ElementsAre("bypass_off", "upsert"));
}

TEST_F(Access, ABypassShowsWhileItLastsAndEndsWithAnotherChoice)
{
    modify("login", bypassForAnHour);
    show("login");
    service.calls.clear();
    EXPECT_TRUE(page->shows("you turned it on 2 hours ago with Mac password, until Jun 17, 2026"));
    EXPECT_TRUE(page->shows(", claude asked"));
    // Clicking the bypass that is already running opens no consent window.
    click("Bypass");
    EXPECT_THAT(windows.identifiers(), IsEmpty());
    click("Touch ID");
    EXPECT_THAT(service.ops(), ElementsAre("bypass_off", "upsert"));
    EXPECT_TRUE(page->isChecked("Bypass"));

    // The bypass covers the newly chosen policy until it ends at 13:00; one second later that
    // policy shows.
    clock.advance(1h + 1s);
    EXPECT_TRUE(page->isChecked("Touch ID"));
    EXPECT_FALSE(page->shows("you turned it on"));
}

TEST_F(Access, BypassIsTurnedOnOnlyWithConsent)
{
    show("login");
    click("Bypass");
    awaitWindow("bypass-")->close();
    settle();
    EXPECT_THAT(service.argsOf("bypass_on"), IsEmpty());

    service.fail("bypass_on", "not now");
    click("Bypass");
    const Ui consent(awaitWindow("bypass-"));
    consent.click(consent.texts().filter("i understand").value(0));
    consent.click("Turn On");
    settle();
    EXPECT_EQ(service.argsOf("bypass_on").value(0)["id"], "login");
    EXPECT_THAT(Ui::answerAlert("OK"), Contains("Bypass didn't turn on"));
    EXPECT_TRUE(page->isChecked("Auto"));
}

TEST_F(Access, EachChangeOfLimitsBuildsOnTheLastOneSent)
{
    modify("login", R"({"agents": ["claude", "codex"], "folders": ["~/a", "~/b", "/c"]})"_json);
    show("login");
    EXPECT_TRUE(page->shows("only claude and codex, working in ~/a, ~/b or /c (or inside). to every other agent"));

    service.hold("upsert");
    // The indexes count the limits as loaded: claude 0, codex 1, ~/a 2. The second click builds on
    // the first while that is still unanswered, so agents goes from [codex] to [] and claude
    // doesn't come back.
    click("remove this limit", 0);
    click("remove this limit", 1);
    service.release("upsert");
    settle();
    service.fail("upsert", "no");
    // This removal of ~/a is refused, so the next folder patch starts from all three folders
    // again.
    click("remove this limit", 2);
    service.reply("upsert", {});
    click("Add");
    EXPECT_TRUE(Ui::menuTitles().join(u'|').endsWith("Agent|opencode|cursor|zed"));
    Ui::choose("zed");

    QDir::home().mkdir("project");
    // The second round picks a folder that is already listed and sends nothing, hence a single
    // patch with ~/project.
    for (int times = 0; times < 2; ++times) {
        click("Add");
        Ui::choose("A Project Folder…");
        EXPECT_TRUE(Ui::answerFilePanel(QDir::home().filePath("project")).endsWith("can use Postbox"));
        settle();
    }
    EXPECT_THAT(patches(),
        ElementsAre(R"({"id": "login", "agents": ["codex"]})"_json, R"({"id": "login", "agents": []})"_json,
            R"({"id": "login", "folders": ["~/b", "/c"]})"_json, R"({"id": "login", "agents": ["zed"]})"_json,
            R"({"id": "login", "folders": ["~/project", "~/a", "~/b", "/c"]})"_json));
}

}  // namespace zelk
