#include "desktop/fixture/RunningApp.h"
#include "support/Sandbox.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace zelk {
namespace {

using testing::HasSubstr;

constexpr int topBarHeight = 32;

std::string print(QRect area)
{
    return QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()).toStdString();
}

/// The application on GNOME Shell with its tray extension, notices and portals, as GNOME's users have it.
struct OnGnomeShell : RunningApp {
    explicit OnGnomeShell(User user = User::root)
        : RunningApp(Compositor::gnomeShell, user)
    {
    }

    void SetUp() override
    {
        if (const auto reason = Desktop::unavailable(Compositor::gnomeShell))
            GTEST_SKIP() << reason->toStdString();
    }

    QStringList trayItems()
    {
        auto get = QDBusMessage::createMethodCall(
            "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get");
        get << "org.kde.StatusNotifierWatcher" << "RegisteredStatusNotifierItems";
        const QDBusMessage reply = desktop.connect().call(get);
        return reply.arguments().value(0).value<QDBusVariant>().variant().toStringList();
    }

    /// The right of the top bar, where the tray's icons go: it has no clock, which changes.
    QImage topBar() { return desktop.screenshot().copy(trayStart, 0, 1440 - trayStart, topBarHeight); }

    /// Import's Choose file… brings up GNOME's chooser, attached to the window, which Escape leaves.
    void chooseAFileToImport()
    {
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
        desktop.press("ctrl+i");
        // Under load the shell now and then drops the first key to a window that has just come; a user presses again.
        if (!eventually([&] { return controls.find("Choose file…").has_value(); }, std::chrono::seconds(10)))
            desktop.press("ctrl+i");
        controls.await("Choose file…");
        // Where a control lies is not told on Wayland, so it is reached by the keyboard.
        for (int tabs = 0; tabs < 8 && !controls.find("Choose file…", "push button").value_or(Control()).focused;
            ++tabs)
            desktop.press("Tab");
        const QImage before = desktop.stillScreenshot(QRect(0, 0, 1440, topBarHeight));
        desktop.press("space");
        // GNOME's chooser is not on the accessibility bus, but it is seen, and has taken the keys from our windows.
        QRect chooser;
        EXPECT_TRUE(eventually([&] {
            chooser = differences(before, desktop.screenshot(), QRect(0, 0, 1440, topBarHeight));
            return chooser.width() > 600 && desktop.focusedTitle().isEmpty();
        })) << print(chooser);
        EXPECT_FALSE(desktop.portalBackEnd()->errors().contains("Failed to associate portal window with parent window"))
            << desktop.portalBackEnd()->errors().constData();
        desktop.press("Escape");
        EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "Import"; }));
    }

    static constexpr int trayStart = 960;
};

TEST_F(OnGnomeShell, ShowsTheTrayItemInTheTopBarWhoseMenuOpensZelk)
{
    const QImage bare = topBar();
    launch();
    ASSERT_TRUE(eventually([&] { return trayItems().size() == 1; })) << trayItems().join(", ").toStdString();
    EXPECT_TRUE(trayItems().value(0).startsWith("org.kde.StatusNotifierItem-")) << trayItems().value(0).toStdString();
    QRect icon;
    EXPECT_TRUE(eventually([&] {
        icon = differences(bare, topBar()).translated(trayStart, 0);
        return !icon.isEmpty();
    })) << "no icon in the top bar";
    EXPECT_TRUE(icon.width() <= 24 && icon.height() <= 24) << print(icon);

    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));
    // Once the shell has drawn the window gone, which would otherwise count as the menu. Only what lies under the
    // icon counts: a banner of the shell's own comes and goes in the middle, as the one that tells root to log in as
    // a user does once the shell has started.
    const QImage closed = desktop.stillScreenshot(QRect(0, 0, 1440, topBarHeight));
    const QRect underTheIcon(
        icon.center().x() - 200, topBarHeight, 1440 - (icon.center().x() - 200), 900 - topBarHeight);
    const auto menuShown = [&] {
        return differences(closed.copy(underTheIcon), desktop.screenshot().copy(underTheIcon))
            .translated(underTheIcon.topLeft());
    };
    desktop.click(icon.center());
    QRect menu;
    ASSERT_TRUE(eventually([&] {
        menu = menuShown();
        return menu.height() > 100;
    })) << "no menu under the icon";
    EXPECT_TRUE(menu.left() <= icon.center().x() && icon.center().x() <= menu.right()) << print(menu);
    // The shell draws the lines: "on, agents can use 0 of 0", then Lock, Open, Settings and Quit. Counted from the
    // foot, whose four commands keep their places when the vault locks and Lock becomes Unlock.
    const int line = (menu.height() - 20) / 6;
    const auto choose = [&](double fromTheFoot) {
        desktop.click({menu.center().x(), menu.bottom() - 10 - int(fromTheFoot * line)});
    };
    choose(3.5);
    EXPECT_TRUE(eventually([&] { return service.ops().contains("lock"); })) << print(menu);
    service.settle();
    desktop.click(icon.center());
    EXPECT_TRUE(eventually([&] { return menuShown().height() > 100; })) << "the menu didn't open again";
    choose(2.5);
    EXPECT_TRUE(eventually([&] { return desktop.windowTitles().contains("zelk"); })) << print(menu);
}

TEST_F(OnGnomeShell, ADialogComesForwardAndTakesTheKeys)
{
    launch();
    answerADialogOverAnotherApp();
}

TEST_F(OnGnomeShell, ADialogBehindAnotherAppIsFoundAgainInTheSwitcher)
{
    launch();
    findADialogAgainAfterAClickIntoAnotherApp();
}

TEST_F(OnGnomeShell, GnomesChooserIsAttachedToTheWindowThatAsks)
{
    launch();
    chooseAFileToImport();
}

TEST_F(OnGnomeShell, ALaunchFromAnotherAppBringsTheMainWindowForward)
{
    launch();
    launchAgainFromAnotherApp();
}

TEST_F(OnGnomeShell, ShowsANotice)
{
    launch();
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));
    const QImage before = desktop.stillScreenshot(QRect(0, 0, 1440, topBarHeight));
    service.announce("used",
        {{"thread", "t1"}, {"entry", "GitHub"}, {"who", "Codex"}, {"how", "filled"}, {"what", QJsonArray{"password"}}});
    QRect banner;
    EXPECT_TRUE(eventually([&] {
        banner = differences(before, desktop.screenshot(), QRect(0, 0, 1440, topBarHeight));
        return banner.width() > 200 && banner.height() >= 30;
    })) << print(banner);
}

/// The same, run by an ordinary user rather than root.
struct OnGnomeShellAsAUser : OnGnomeShell {
    OnGnomeShellAsAUser()
        : OnGnomeShell(User::nobody)
    {
    }
};

TEST_F(OnGnomeShellAsAUser, ThePortalAnswersTheApplication)
{
    desktop.run("gsettings", {"set", "org.gnome.desktop.interface", "color-scheme", "prefer-dark"});
    const QImage empty = desktop.screenshot();
    const Program& app = launch();
    EXPECT_THAT(contentsOf(QString("/proc/%1/status").arg(app.pid())).toStdString(),
        testing::ContainsRegex("Uid:\\s+65534\\s"));
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));

    // The dark appearance comes only from the portal's answer.
    QRect window;
    EXPECT_TRUE(eventually([&] {
        const QImage shown = desktop.screenshot();
        window = differences(empty, shown, QRect(0, 0, 1440, topBarHeight));
        const QColor middle = shown.pixelColor(window.center() + QPoint(window.width() / 4, window.height() / 4));
        return window.width() > 500 && middle.lightness() < 80;
    })) << print(window);
}

TEST_F(OnGnomeShellAsAUser, GnomesChooserIsAttachedToTheWindowThatAsks)
{
    launch();
    chooseAFileToImport();
}

TEST_F(OnGnomeShellAsAUser, APictureOfTheScreenThatTheUserRefusedSaysThatTheDesktopKeepsTheAnswerAndHowToAskAgain)
{
    launch();
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));
    const QImage before = desktop.stillScreenshot(QRect(0, 0, 1440, topBarHeight));
    const QRect middle(420, 300, 600, 300);
    const auto asked = [&] {
        return eventually(
            [&] { return !differences(before.copy(middle), desktop.screenshot().copy(middle)).isEmpty(); });
    };
    const auto scan = [&] { return service.request("scan_screen"); };

    // "Allow Applications to Take Screenshots?", whose Deny has the focus.
    const qint64 denied = scan();
    ASSERT_TRUE(asked()) << "the desktop didn't ask";
    desktop.press("Return");
    const QJsonObject first = service.replyTo(denied)["error"].toObject();
    EXPECT_EQ(first["code"], "permission");
    const QString message = first["message"].toString();
    EXPECT_THAT(message.toStdString(), HasSubstr("the user chose Deny when it asked"));
    EXPECT_EQ(service.replyTo(scan())["error"].toObject()["message"], message) << "asked again, or forgot";

    // What the message tells the user to run makes the desktop ask again.
    const QString command = message.section("then try again: ", 1);
    ASSERT_FALSE(command.isEmpty()) << message.toStdString();
    desktop.run("sh", {"-c", command});
    const qint64 again = scan();
    EXPECT_TRUE(asked()) << "the desktop still keeps the refusal";
    desktop.press("Return");
    service.replyTo(again);
}

TEST_F(OnGnomeShellAsAUser, ShowsTheTrayItemToo)
{
    launch();
    EXPECT_TRUE(eventually([&] { return trayItems().size() == 1; })) << trayItems().join(", ").toStdString();
}

}  // namespace
}  // namespace zelk
