#include "desktop/fixture/RunningApp.h"
#include "support/Sandbox.h"
#include "system/Setup.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <csignal>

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

    /// Where zelk's icon came into a top bar that was bare.
    QRect trayIcon(const QImage& bare)
    {
        QRect icon;
        EXPECT_TRUE(eventually([&] {
            icon = differences(bare, topBar()).translated(trayStart, 0);
            return !icon.isEmpty();
        })) << "no icon in the top bar";
        return icon;
    }

    /// Opens the tray item's menu, and gives its place. The shell draws the lines: "on, agents can use 0 of 0", then
    /// Lock, Open, Settings and Quit.
    QRect openTrayMenu(QRect icon)
    {
        // Only what lies under the icon counts: a banner of the shell's own comes and goes in the middle, as the one
        // that tells root to log in as a user does once the shell has started.
        const QRect underTheIcon(
            icon.center().x() - 200, topBarHeight, 1440 - (icon.center().x() - 200), 900 - topBarHeight);
        const QImage closed = desktop.stillScreenshot(QRect(0, 0, 1440, topBarHeight));
        desktop.click(icon.center());
        QRect menu;
        EXPECT_TRUE(eventually([&] {
            menu = differences(closed.copy(underTheIcon), desktop.screenshot().copy(underTheIcon))
                       .translated(underTheIcon.topLeft());
            return menu.height() > 100;
        })) << "no menu under the icon";
        return menu;
    }

    /// Chooses a line of the menu, counted from the foot, whose four commands keep their places when the vault locks
    /// and Lock becomes Unlock.
    void choose(QRect menu, double fromTheFoot)
    {
        const int line = (menu.height() - 20) / 6;
        desktop.click({menu.center().x(), menu.bottom() - 10 - int(fromTheFoot * line)});
    }

    /// GNOME keeps a copy of the clipboard of its own, and serves it once zelk has gone, whoever has the keyboard then.
    void noCopiedPasswordOutlivesZelk()
    {
        service.reply(
            "entries", R"([{"id": "p", "name": "Postbox", "kind": "login", "has_password": true}])"_jsonArray);
        service.reply("secret", "hunter2");
        const QImage bare = topBar();
        const struct {
            const char* ending;
            bool cleared;
            bool fromTheTray;
        } endings[] = {
            {"quit from the tray", false, true},
            {"told to end", false, false},
            {"told to end after the clear", true, false},
        };
        for (const auto& [ending, cleared, fromTheTray] : endings) {
            Program& app = launch();
            // GNOME at times refuses an offer made just as the prompt goes, before it has given the keyboard back to
            // the main window, and then the user copies again.
            for (int attempt = 0; attempt < 3 && desktop.clipboard() != "hunter2"; ++attempt) {
                ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; })) << ending;
                desktop.press("ctrl+f");
                desktop.press("Down");  // to the list's first row, Activity
                desktop.press("Down");
                controls.await("Postbox", "label");
                desktop.press("Menu");
                controls.await("Copy Password", "menu item");
                desktop.press("Down");
                desktop.press("Return");
                controls.await("zelk is trying to copy the password for Postbox.");
                ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Authenticate"; })) << ending;
                desktop.type(Desktop::password);
                desktop.press("Return");
                (void)eventually([&] { return desktop.clipboard() == "hunter2"; }, std::chrono::seconds(5));
            }
            ASSERT_EQ(desktop.clipboard(), "hunter2") << ending;

            desktop.start("desktop_notepad");
            ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Notepad"; })) << ending;
            // A read made just as another window takes the keyboard has at times found the clipboard empty in a busy
            // shell, so it is read again for a few seconds.
            EXPECT_TRUE(eventually([&] { return desktop.clipboard() == "hunter2"; }, std::chrono::seconds(5)))
                << ending;
            if (cleared) {
                EXPECT_TRUE(eventually(
                    [&] { return desktop.clipboard().isEmpty(); }, Setup::secretLifetime + std::chrono::seconds(10)))
                    << ending;
            }
            if (fromTheTray) {
                // With no window left to blink under the menu.
                desktop.close("Notepad");
                desktop.close("zelk");
                ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }))
                    << ending << desktop.windowTitles().join(", ").toStdString();
                const QRect icon = trayIcon(bare);
                const QImage empty = desktop.stillScreenshot(QRect(0, 0, 1440, topBarHeight));
                choose(openTrayMenu(icon), 0.5);
                controls.await("Quit zelk?");
                // GNOME shows the alert behind nothing, but without the keyboard until it is clicked.
                QRect alert;
                ASSERT_TRUE(eventually([&] {
                    alert = differences(empty, desktop.screenshot(), QRect(0, 0, 1440, topBarHeight));
                    return alert.width() > 200 && alert.height() < 600;
                })) << print(alert);
                desktop.click(alert.center());
                ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Quit zelk?"; })) << print(alert);
                desktop.press("Return");
            } else {
                app.sendSignal(SIGTERM);
            }
            // Not its status: Qt's Wayland plugin keeps its last offer past the end, from a library that is gone by the
            // time leaks are looked for.
            app.exitCode();
            EXPECT_NE(desktop.clipboard(), "hunter2") << ending;
            EXPECT_FALSE(desktop.run("wl-paste", {"--list-types"}).contains("passwordManagerHint")) << ending;
            if (desktop.windowTitles().contains("Notepad"))
                desktop.close("Notepad");
            ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); })) << ending;
        }
    }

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
    const QRect icon = trayIcon(bare);
    EXPECT_TRUE(icon.width() <= 24 && icon.height() <= 24) << print(icon);

    desktop.close("zelk");
    // Once the shell has drawn the window gone, which would otherwise count as the menu.
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));
    QRect menu = openTrayMenu(icon);
    EXPECT_TRUE(menu.left() <= icon.center().x() && icon.center().x() <= menu.right()) << print(menu);
    choose(menu, 3.5);
    EXPECT_TRUE(eventually([&] { return service.ops().contains("lock"); })) << print(menu);
    service.settle();
    menu = openTrayMenu(icon);
    choose(menu, 2.5);
    EXPECT_TRUE(eventually([&] { return desktop.windowTitles().contains("zelk"); })) << print(menu);
}

TEST_F(OnGnomeShell, NoCopiedPasswordOutlivesZelk)
{
    noCopiedPasswordOutlivesZelk();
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

TEST_F(OnGnomeShellAsAUser, NoCopiedPasswordOutlivesZelkEither)
{
    noCopiedPasswordOutlivesZelk();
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
