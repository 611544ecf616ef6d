/*
 * Launches the whole app against a fake platform and service and checks what a user meets:
 * windows, menus, keys, notices, update offers and the end of the app. Tests on `Running` find the
 * app already launched, while the others prepare the fakes or the environment first and call
 * `launch` themselves. Keys and clicks go in through `Ui`, and the effects are read from the app's
 * shared objects and from what the fakes recorded.
 */
#include "kit/Kit.h"
#include "support/AppWorld.h"

#include <QMenuBar>
#include <QTest>

using namespace zelk;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The launch happens before the test's body runs, so a test that must change something beforehand
// belongs on `Launching`.
struct Running : AppTest {
    Running() { launch(); }

    static Ui open(const QString& id)
    {
        Windows::shared().show({.id = id}, [] { return WindowContent{.width = 200, .body = text("a window")}; });
        return Ui(Windows::shared().window(id));
    }

    // Flattens one menu to text, with "-" for a separator and " (off)" after a disabled item. The
    // name must include its "&"; one that no heading has gives an empty list.
    static QStringList titlesOf(const QString& menu)
    {
        QStringList titles;
        for (const QAction* heading : mainWindow()->findChild<QMenuBar*>()->actions()) {
            for (const QAction* item : heading->text() == menu ? heading->menu()->actions() : QList<QAction*>())
                titles.append(item->isSeparator() ? "-" : item->text() + (item->isEnabled() ? "" : " (off)"));
        }
        return titles;
    }
};

using Launching = AppTest;

}  // namespace

TEST_F(Launching, OpensTheMainWindowAndTheVault)
{
    launch();
    EXPECT_EQ(Engine::shared().state(), EngineState::ready);
    EXPECT_TRUE(MenuBarExtra::shared().isInserted());
    // A null window ends the test here, before the next line would use it.
    ASSERT_TRUE(mainWindow());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_THAT(platform.workspace().outOfTaskBar, IsEmpty());
}

TEST(Appearance, IsTheDesktopsUnlessOneIsNamedExactly)
{
    // Each row holds the forced name, then whether the theme is dark on a light desktop and on a
    // dark one. "Dark" with a capital isn't recognized, so there the theme follows the desktop:
    // light at first, dark once `prefersDark` is set.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"dark", true, true}, {"light", false, false}, {"Dark", false, true}};
    for (const auto& [forced, onLight, onDark] : cases) {
        AppWorld world;
        world.sandbox.setEnv("ZELK_APPEARANCE", forced);
        world.launch();
        EXPECT_EQ(Theme::isDark(), onLight) << forced;
        world.platform.workspace().prefersDark = true;
        EXPECT_EQ(Theme::isDark(), onDark) << forced;
    }
    // The theme outlives each row's world, and the last row leaves it dark, so it is put back for
    // the tests that run later in this process.
    Theme::setDesktopAppearance(Appearance::light);
}

TEST(InstallSteps, AreLeftOutOfADevelopmentRun)
{
    for (const bool development : {false, true}) {
        AppWorld world;
        world.sandbox.write(".local/bin/other", {});
        if (development)
            world.sandbox.setEnv("ZELK_HOME", world.sandbox.path("dev"));
        world.launch();
        // The two must differ: an ordinary run makes `zelk` a symbolic link, and a run with
        // `ZELK_HOME` set doesn't.
        EXPECT_NE(QFileInfo(world.sandbox.path(".local/bin/zelk")).isSymLink(), development);
    }
}

TEST_F(Running, GoesOnWithoutWindowsUntilItIsReopened)
{
    mainWindow()->resize(780, 560);
    Ui(mainWindow()).press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_EQ(exits, 0);

    platform.session().onReopen();
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->size(), QSize(780, 560));
    // Still the one start from the launch: neither closing the window nor reopening it started the
    // service again.
    EXPECT_EQ(service.launches, 1);
}

TEST_F(Running, TheMainWindowAsksBeforeItClosesOnUnsavedTyping)
{
    Ui(mainWindow()).press(Qt::Key_N, Qt::ControlModifier);
    // The guardian now reports unsaved typing whatever the page holds, so the test needn't type
    // anything.
    UIState::shared().guardian.isDirty = [] { return true; };
    mainWindow()->close();
    Ui::answerAlert("Keep Editing");
    EXPECT_TRUE(mainWindow()->isVisible());

    mainWindow()->close();
    Ui::answerAlert("Don't Save");
    EXPECT_FALSE(mainWindow()->isVisible());
    // Giving up the typing also leaves the page for a new entry, not just the window.
    EXPECT_EQ(UIState::shared().route(), Route::activity);
}

TEST_F(Running, TheMenusListTheCommands)
{
    // With the letters that choose them, marked by "&": no two of a menu share one.
    EXPECT_THAT(titlesOf("&zelk"), ElementsAre("Check for &Updates… (off)", "-", "&Settings…", "-", "&Quit zelk"));
    EXPECT_THAT(titlesOf("&File"),
        ElementsAre("New &Login…", "New C&ard…", "New &Key…", "New &Secure Note…", "New &Value…",
            "&Import Logins and 2FA Codes…", "-", "&Close"));
    EXPECT_THAT(titlesOf("&View"), ElementsAre("&Activity"));

    const Ui window(mainWindow());
    // Alt+F opens the File menu by its marked letter, and K then picks "New &Key…", which the
    // route and the kind below confirm.
    window.press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Ui::menuTitles().value(0), "New Login…");
    // An open menu is a popup window that takes the keys, so the key is sent there and not to the
    // main window.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_K);
    Ui::settle();
    EXPECT_EQ(UIState::shared().route(), Route::newEntry);
    EXPECT_EQ(UIState::shared().newKind(), Kind::key);
}

TEST_F(Running, TheCommandsKeysWorkInEveryCountedWindow)
{
    int settings = 0;
    SettingsOpener::shared().action = [&] { ++settings; };
    // With the question turned off, Ctrl+Q ends the app at once and shows up in `exits`.
    Prefs::shared().askBeforeQuit = false;
    for (const Ui& window : {Ui(mainWindow()), open("import"), open("site-1")}) {
        // As a number this is 1 or 0, so the same lines serve both sorts of window: in a counted
        // one each key acts exactly once, in another not at all. Ctrl+W is the exception and
        // closes every window here.
        const int counted = Presence::counts(window.widget()->objectName());
        settings = exits = 0;
        window.press(Qt::Key_Comma, Qt::ControlModifier);
        window.press(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(settings, counted);
        EXPECT_EQ(exits, counted);
        window.press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(UIState::shared().route(), counted ? Route::newEntry : Route::activity);
        // Back to the activity, so that the next window's Ctrl+N starts from the same route.
        window.press(Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(UIState::shared().route(), Route::activity);
        window.press(Qt::Key_W, Qt::ControlModifier);
        EXPECT_FALSE(window.isOpen());
    }
}

TEST_F(Running, AClickedNoticeLeadsToTheActivity)
{
    // Going to the trash first makes the last check mean something, since the route would
    // otherwise be the activity without any click.
    await(UIState::shared().go(Route::trash));
    mainWindow()->close();
    service.announce("used", {{"entry", "GitHub"}});
    service.settle();
    platform.notifications().act(platform.notifications().shown.firstKey());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(UIState::shared().route(), Route::activity);
}

TEST_F(Running, LoggingOutQuitsWithoutAQuestion)
{
    // `askBeforeQuit` isn't turned off here, unlike in the test of the commands' keys, so the
    // missing alert is due to the logout.
    platform.session().onLogOut();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(Ui::alertIsUp());
}

TEST_F(Running, TheEndRefusesWhatWaitsAndStopsTheService)
{
    // Without an answer the prompts stay open, so requests are still waiting when the app ends.
    platform.authenticator().answer.reset();
    const QList<qint64> waiting{service.request("approve"), service.request("approve")};
    service.settle();
    // The task is kept and awaited only after the app is gone; awaiting it here would wait for a
    // prompt that nobody answers.
    Task<bool> revealing = Auth::evaluate("show a password");
    Quit::request();

    // Destroying the app has to settle whatever is open: the revealing gives false, both approvals
    // are answered with a refusal, no alert stays up and the service stops.
    app.reset();
    EXPECT_FALSE(await(std::move(revealing)));
    EXPECT_FALSE(Ui::alertIsUp());
    EXPECT_TRUE(eventually([&] { return !service.running(); }));
    for (const qint64 id : waiting)
        EXPECT_EQ(service.replies.value(id)["result"], R"({"approved": false})"_json);
}

TEST_F(Launching, ANewerReleaseOffersItsPage)
{
    const QUrl page("https://zelk.example/99");
    // This comes before the launch because `Updates` settles `enabled` once, in its constructor,
    // and `checkNow` does nothing without it.
    platform.updateFeed().named = true;
    launch();
    Updates::shared().checkNow();
    EXPECT_THAT(Ui::answerAlert("OK"), Contains("Couldn't check for updates"));

    // An older release than the running one counts as up to date, not as a finding.
    platform.updateFeed().release = Release{"0.1", page};
    Updates::shared().checkNow();
    EXPECT_THAT(Ui::answerAlert("OK"), Contains("You're up to date"));

    platform.updateFeed().release = Release{"99.0", page};
    // "Later" goes first, so the check at the start of the second round proves that it opened
    // nothing. Only the second button adds the page.
    for (const QString button : {"Later", "Open Release Page"}) {
        EXPECT_THAT(platform.workspace().opened, IsEmpty());
        Updates::shared().checkNow();
        EXPECT_THAT(Ui::answerAlert(button), Contains("zelk 99.0 is out"));
    }
    EXPECT_THAT(platform.workspace().opened, ElementsAre(page));
}
