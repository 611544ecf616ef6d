/*
 * Drives the real application from outside, through its windows, tray icon, keyboard and signals,
 * against a scripted service whose replies are set and whose calls are recorded. Effects are
 * waited for rather than checked at once, since application, window manager and tray each run in
 * their own time. What is looked at is what others can see: window titles, controls, exit codes
 * and the answers that reach the service.
 */
#include "desktop/fixture/RunningApp.h"
#include "desktop/fixture/StandIn.h"
#include "support/Sandbox.h"

#include <QDBusPendingCall>
#include <QRegularExpression>

#include <csignal>

namespace zelk {
namespace {

using testing::ElementsAre;

/// The tray takes a new icon in when it gets round to it, and a click before that reaches nobody.
void openPanel(Desktop& desktop)
{
    // A second click closes the panel, so each click gets up to ten seconds to show it before the
    // next is tried.
    EXPECT_TRUE(eventually([&] {
        desktop.clickTrayIcon();
        return eventually([&] { return desktop.windowTitles().contains("zelk panel"); }, std::chrono::seconds(10));
    }));
}

TEST_F(RunningApp, LivesInTheTrayWithoutWindows)
{
    service.reply("entries", R"([{"id": "e1", "name": "GitHub"}])"_jsonArray);
    launch();
    EXPECT_TRUE(desktop.inTaskBar("zelk"));
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));

    openPanel(desktop);
    controls.await("on, agents can use 1 of 1");
    EXPECT_FALSE(desktop.inTaskBar("zelk panel"));
    desktop.clickTrayIcon();
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); })) << "a second click closes the panel";

    desktop.clickTrayIcon();
    controls.click("Open zelk");
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
    EXPECT_THAT(desktop.windowTitles(), ElementsAre("zelk"));
}

TEST_F(RunningApp, ATrayThatStartsLaterOpensThePanelWhereItWasClicked)
{
    launch();
    desktop.close("zelk");
    // Started only now, so the application must notice a watcher that appears after its launch.
    StandIn watcher(desktop, "org.kde.StatusNotifierWatcher");
    watcher.replies["RegisterStatusNotifierItem"] = {};
    ASSERT_TRUE(eventually([&] { return watcher.calls.contains("RegisterStatusNotifierItem"); }));
    // What the application registers is used below as the bus name to call.
    const QString item = watcher.calls["RegisterStatusNotifierItem"].arguments().value(0).toString();

    const QPoint clicked(900, 500);
    auto activate =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
    activate << clicked.x() << clicked.y();
    const QDBusPendingCall reply = desktop.connect().asyncCall(activate);
    EXPECT_TRUE(eventually([&] { return reply.isFinished() && !reply.isError(); }));
    const QString geometry = desktop.run("xdotool", {"getwindowgeometry", "--shell", desktop.window("zelk panel")});
    // The --shell output has lines such as X=900; a name that isn't found gives 0.
    const auto number = [&](const char* name) {
        return QRegularExpression(QString("%1=(\\d+)").arg(name)).match(geometry).captured(1).toInt();
    };
    const QRect panel(number("X"), number("Y"), number("WIDTH"), number("HEIGHT"));
    EXPECT_TRUE(panel.left() <= clicked.x() && clicked.x() <= panel.right()) << geometry.toStdString();
    // For a click at y 500 the panel's top must lie from 501 to 519.
    EXPECT_TRUE(clicked.y() < panel.top() && panel.top() < clicked.y() + 20) << geometry.toStdString();
    controls.await("on, agents can use 0 of 0");
}

TEST_F(RunningApp, KeepsItsMemoryOutOfCoreFiles)
{
    // Without this the limit might be 0 already, and the check would pass whatever the application
    // does.
    const CoreFilesAllowed cores;  // which the application inherits

    const Program& app = launch();
    // The two zeros are the soft and the hard limit.
    EXPECT_THAT(contentsOf(QString("/proc/%1/limits").arg(app.pid())).toStdString(),
        testing::ContainsRegex("Max core file size +0 +0 "));
}

TEST_F(RunningApp, ThePanelLeavesTheKeyboardToTheUnlockPrompt)
{
    launch();
    openPanel(desktop);
    controls.click("Lock zelk");
    controls.click("Unlock zelk");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Authenticate"; }));
    controls.await("Password");
    desktop.type(Desktop::password);
    desktop.press("Return");
    EXPECT_TRUE(eventually([&] { return service.argsOf("unlock").size() == 2; }))
        << "focus " << desktop.focusedTitle().toStdString() << "\n"
        << controls.describe();
}

TEST_F(RunningApp, ThePanelClosesWhenItIsLeft)
{
    launch();
    desktop.start("desktop_notepad");
    desktop.window("Notepad");
    const std::function<void()> ways[] = {[&] { desktop.press("Escape"); }, [&] { desktop.focus("Notepad"); }};
    for (const auto& leave : ways) {
        openPanel(desktop);
        // Until the panel has the keyboard, Escape would go elsewhere and there would be nothing
        // to leave.
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk panel"; }));
        controls.await("Open zelk");
        leave();
        EXPECT_TRUE(eventually([&] { return !desktop.windowTitles().contains("zelk panel"); }));
    }
}

TEST_F(RunningApp, ASecondLaunchShowsTheFirstOnesWindow)
{
    launch();
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));

    // The second process must end by itself with 0, leaving the window to the first.
    EXPECT_EQ(launch().exitCode(), 0);
    EXPECT_THAT(desktop.windowTitles(), ElementsAre("zelk"));
    // Still the one service of the first launch.
    EXPECT_EQ(service.launches, 1);
}

TEST_F(RunningApp, QuitsOnceThatIsConfirmedAndTakesTheServiceWithIt)
{
    Program& app = launch();
    desktop.focus("zelk");
    desktop.press("ctrl+q");
    controls.click("Quit", "push button");
    EXPECT_EQ(app.exitCode(), 0) << app.errors().constData();
    // The service may outlast the application by a moment, so its end is waited for.
    EXPECT_TRUE(eventually([&] { return !service.running(); }));
}

TEST_F(RunningApp, EndsWithoutAQuestionWhenToldToAndRefusesWhatWaits)
{
    Program& app = launch();
    const qint64 dialog = service.request("approve_site", {{"entry", "GitHub"}, {"domain", "example.com"}});
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "New site for GitHub"; }));
    EXPECT_FALSE(desktop.inTaskBar("New site for GitHub"));
    const qint64 prompt = service.request("approve");
    desktop.window("Authenticate");

    // Both requests are still open here; ending must answer each with a refusal rather than leave
    // the service without a reply.
    app.sendSignal(SIGTERM);
    EXPECT_EQ(app.exitCode(), 0) << app.errors().constData();
    EXPECT_EQ(service.resultOf(dialog)["approved"], false);
    EXPECT_EQ(service.resultOf(prompt)["approved"], false);
}

}  // namespace
}  // namespace zelk
