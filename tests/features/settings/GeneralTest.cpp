/*
 * Drives the General tab by its visible labels and reads back what the tab shows, what the
 * platform fakes hold and what the service was sent. Each test puts the fakes in a state, calls
 * open(), clicks, and lets settle() finish pending work where the service is involved. The window
 * pointer clears itself when the window is deleted, so one test can open several windows in turn.
 */
#include "features/settings/SettingsWorld.h"

using namespace zelk;
using testing::ElementsAre;

using GeneralTab = SettingsTest;

TEST_F(GeneralTab, TheLoginSwitchShowsTheRealStateAndKeepsItsProblem)
{
    const Ui tab = open("general");
    // With approval needed, the click ends in requiresApproval instead of enabled, so the switch
    // has to read off although it was just turned on.
    platform.loginItem().needsApproval = true;
    tab.click("Open zelk at login");
    EXPECT_FALSE(tab.isChecked("Open zelk at login"));
    EXPECT_TRUE(tab.shows("macOS wants you to allow zelk"));
    EXPECT_TRUE(tab.help("Open zelk at login").startsWith("macOS wants you to allow zelk"));  // heard with the switch
    EXPECT_EQ(platform.loginItem().current, LoginItem::Status::requiresApproval);  // no second change took it back

    platform.loginItem().needsApproval = false;
    tab.click("Open zelk at login");
    EXPECT_TRUE(tab.isChecked("Open zelk at login"));
    EXPECT_TRUE(tab.shows("agents can only use zelk while it's running"));
}

TEST_F(GeneralTab, EachSwitchIsDescribedByTheHintBesideIt)
{
    const Ui tab = open("general");
    const QString running =
        "agents can only use zelk while it's running. closing the window keeps it running; quitting stops it.";
    // The first element spells out std::pair so that the loop can deduce its type; the braces
    // after it convert to that. The help text is compared whole, so any change of wording has to
    // be made here too.
    for (const auto& [name, hint] : {std::pair{"Open zelk at login", running}, {"Ask before quitting", running},
             {"Show zelk in the menu bar", "where the desktop has no tray, open zelk again to bring back its window."}})
        EXPECT_EQ(tab.help(name), hint) << name;
}

TEST_F(GeneralTab, PermissionsFollowTheDesktopWhileTheTabIsShown)
{
    platform.keyboard().allowed = false;
    platform.notifications().present = false;
    const Ui tab = open("general");
    tab.click("Open Notification Settings");
    tab.click("Open System Settings");
    using enum Workspace::SettingsPane;
    EXPECT_THAT(platform.workspace().openedSettings, ElementsAre(notifications, accessibility));

    // Both permissions change while the tab stays open and without a click; two seconds on the
    // test clock must be enough for the tab to notice.
    platform.keyboard().allowed = true;
    platform.notifications().present = true;
    clock.advance(2s);
    EXPECT_EQ(tab.texts().count("Allowed"), 2);
    EXPECT_TRUE(tab.has("On"));

    // The switch is clicked first so that Quit goes through without a question to answer, and is
    // counted once.
    tab.click("Ask before quitting");
    tab.click("Quit zelk");
    EXPECT_EQ(quits, 1);
}

TEST_F(GeneralTab, AWaitIsSentWithAllTheOthersAndComesBackWhenRefused)
{
    // Seconds are shown as minutes: 90 reads "1.5 minutes" and 60 reads "1 minute".
    service.reply("waits", R"({"save": 90, "approve": 60, "unknown": 7})"_json);
    const Ui tab = open("general");
    EXPECT_EQ(tab.value("Saving a login"), "1.5 minutes");
    EXPECT_EQ(tab.value("Other requests"), "1 minute");

    tab.click("Saving a login");
    Ui::choose("2 minutes");
    settle();
    // The whole set goes back with only "save" changed from 90 to 120. The "unknown" key has to
    // survive the round trip, or changing one wait would drop another.
    EXPECT_THAT(
        service.argsOf("set_waits"), ElementsAre(R"({"waits": {"save": 120, "approve": 60, "unknown": 7}})"_json));
    EXPECT_EQ(tab.value("Saving a login"), "2 minutes");

    // A refused change falls back to the last accepted value, here from 60 minutes to 1.
    service.fail("set_waits", "the disk is full");
    tab.click("Other requests");
    Ui::choose("60 minutes");
    settle();
    EXPECT_EQ(tab.value("Other requests"), "1 minute");

    // One value of the wrong type spoils the whole reply: even the valid "save" gets no row.
    // Leaving the tab and coming back makes it take up the new reply.
    service.reply("waits", R"({"save": 90, "approve": "soon"})"_json);
    tab.click("Vault");
    tab.click("General");
    settle();
    EXPECT_FALSE(tab.has("Saving a login"));
}

TEST_F(GeneralTab, OnlyABuildWithAFeedChecksForUpdates)
{
    EXPECT_FALSE(open("general").has("Check Now"));
    // Both have to go before the feed is named: open() builds a new Updates only when there is
    // none.
    delete window;
    updates.reset();

    platform.updateFeed().named = true;
    platform.updateFeed().release = Release{.version = "0.1"};
    open("general").click("Check Now");
    delete window;
    // Two hours pass with no window open, so the time of the last check can't live in the window.
    clock.advance(2h);
    EXPECT_TRUE(open("general").shows("last checked 2 hours ago. each update"));
}

TEST_F(GeneralTab, EscapeClosesSettingsOnEveryTab)
{
    for (const QString tab : {"general", "browser", "agents", "remote", "vault"}) {
        const Ui settings = open(tab);
        settings.press(Qt::Key_Escape);
        settle();
        // Closing may destroy the window, which clears the pointer, or just hide it; either counts
        // as closed.
        EXPECT_TRUE(!window || window->isHidden()) << qPrintable(tab);
    }
}

TEST_F(GeneralTab, EveryTabOpensWithTheFocusOnItsOwnTab)
{
    const std::pair<QString, QString> cases[] = {
        {"general", "General"}, {"browser", "Browser"}, {"agents", "Agents"}, {"remote", "Remote"}, {"vault", "Vault"}};
    for (const auto& [tab, focused] : cases) {
        EXPECT_EQ(open(tab).focused(), focused) << qPrintable(tab);
        delete window;
    }
    // Opened again on another tab, as a link to one of them does.
    const Ui settings = open("general");
    // Only the preference changes here, without a click; the open window has to follow it and take
    // the focus along.
    prefs.settingsTab = "vault";
    settle();
    EXPECT_EQ(settings.focused(), "Vault");
}
