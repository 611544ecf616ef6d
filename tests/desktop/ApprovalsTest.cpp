/*
 * Answers the service's requests for approval as a user would, by keyboard and mouse, and checks
 * the exact reply that goes back. SetUp launches the application and waits for its main window to
 * have the keyboard, so a dialog that has it later took it by itself. A window must be focused
 * before anything is typed, as keys go to whichever window has the keyboard.
 */
#include "desktop/fixture/RunningApp.h"

namespace zelk {
namespace {

struct Approvals : RunningApp {
    void SetUp() override
    {
        launch();
        awaitKeyboardIn("zelk");
    }

    /// Nobody clicks the window: it must take the keyboard by itself.
    void awaitKeyboardIn(const QString& title)
    {
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == title; })) << controls.describe();
    }
};

TEST_F(Approvals, ASiteIsAllowedByTypingItsDomain)
{
    const qint64 id = service.request("approve_site",
        R"({"agent": "Claude", "entry": "GitHub", "site": "login.example.com", "domain": "example.com"})"_json);
    awaitKeyboardIn("New site for GitHub");
    EXPECT_FALSE(desktop.inTaskBar("New site for GitHub"));
    // Allow stays disabled until the domain has been typed.
    EXPECT_FALSE(controls.await("Allow", "push button").enabled);

    desktop.type("example.com");
    desktop.press("Return");
    EXPECT_EQ(service.resultOf(id), R"({"approved": true, "remember": true})"_json);
    EXPECT_TRUE(eventually([&] { return desktop.windowTitles() == QStringList{"zelk"}; }));
}

TEST_F(Approvals, ADialogStaysAboveAnotherAppThatIsClicked)
{
    findADialogAgainAfterAClickIntoAnotherApp();
}

TEST_F(Approvals, ALaunchFromAnotherAppBringsTheMainWindowForward)
{
    launchAgainFromAnotherApp();
}

TEST_F(Approvals, ACommandWithBlanksIsAllowedWithTheAccountsPassword)
{
    const qint64 id = service.request("approve_command", R"({"agent": "Claude", "command": "login {{user}} {{token}}",
        "blanks": [{"name": "user"}, {"name": "token", "secret": true}]})"_json);
    awaitKeyboardIn("Run a command");
    desktop.type("ada");
    controls.fill("token", "s3cret");
    // The command is previewed with its blanks filled, the secret one as dots: six here, for the
    // six characters of s3cret.
    controls.await("login ada ••••••");
    EXPECT_FALSE(controls.shows("s3cret"));
    controls.click("Remember user", "check box");
    controls.click("Allow", "push button");

    awaitKeyboardIn("Authenticate");
    // The password prompt names the template, not the values typed into it.
    EXPECT_TRUE(controls.shows("let Claude run `login {{user}} {{token}}`")) << controls.describe();
    // Allow alone answers nothing: the reply waits for the password.
    EXPECT_FALSE(service.replies.contains(id));
    desktop.type(Desktop::password);
    desktop.press("Return");
    // The lists follow the order of the blanks: ada and its true are for user, s3cret and its
    // false for token.
    EXPECT_EQ(service.resultOf(id),
        R"({"approved": true, "values": ["ada", "s3cret"], "remember": [true, false], "reuse": [false, false]})"_json);
    EXPECT_TRUE(eventually([&] { return desktop.windowTitles() == QStringList{"zelk"}; }));
}

TEST_F(Approvals, TheMainWindowKeepsItsFocusAcrossADialogAndAListenerFindsItsMenu)
{
    // A control that isn't there counts as one without focus, so this can be polled.
    const auto searchHasFocus = [this] { return controls.find("Search", "text").value_or(Control()).focused; };
    ASSERT_TRUE(eventually(searchHasFocus)) << controls.describe();
    const qint64 id = service.request("approve_site",
        R"({"agent": "Claude", "entry": "GitHub", "site": "login.example.com", "domain": "example.com"})"_json);
    awaitKeyboardIn("New site for GitHub");
    desktop.type("example.com");
    desktop.press("Return");
    EXPECT_EQ(service.resultOf(id), R"({"approved": true, "remember": true})"_json);
    awaitKeyboardIn("zelk");
    EXPECT_TRUE(eventually(searchHasFocus)) << controls.describe();

    controls.click("Add", "button menu");
    controls.await("Import Logins and 2FA Codes…", "menu item");
    desktop.press("Escape");
}

}  // namespace
}  // namespace zelk
