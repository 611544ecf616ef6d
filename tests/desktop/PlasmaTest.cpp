#include "desktop/fixture/Copier.h"
#include "desktop/fixture/RunningApp.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/FakeClock.h"
#include "system/Setup.h"

#include <QDBusPendingCall>

#include <QDBusReply>
#include <QDBusVariant>
#include <QJsonArray>
#include <QTime>

namespace zelk {
namespace {

std::string print(QRect area)
{
    return QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()).toStdString();
}

/// The application on Plasma as its users have it: the shell with its tray and clipboard, and KDE's portal.
struct OnPlasma : RunningApp {
    explicit OnPlasma(QSize screen = {1440, 900}, double scale = 1)
        : RunningApp(Compositor::plasma, User::root, screen, scale)
    {
    }

    void SetUp() override
    {
        if (const auto reason = Desktop::unavailable(Compositor::plasma))
            GTEST_SKIP() << reason->toStdString();
    }

    QStringList trayItems()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get");
        get << "org.kde.StatusNotifierWatcher" << "RegisteredStatusNotifierItems";
        return desktop.connect().call(get).arguments().value(0).value<QDBusVariant>().variant().toStringList();
    }

    /// The screen once it has kept still, taken well before a minute turns, so that the shell's clock keeps its time
    /// while a test looks for what changes next.
    QImage stillScreen(QRect leftOut = {})
    {
        EXPECT_TRUE(eventually(
            [] {
                const int second = QTime::currentTime().second();
                return second >= 2 && second < 40;
            },
            std::chrono::seconds(30)));
        return desktop.stillScreenshot(leftOut);
    }

    /// Where the shell shows the application's item: what changes in its bar when an agent starts to work.
    QRect trayIcon()
    {
        const QSize screen = desktop.screenshot().size();
        const QRect aboveTheBar(0, 0, screen.width(), screen.height() - 60);
        const QImage before = stillScreen(aboveTheBar);
        service.announce("activity", {{"agent", "claude"}, {"op", "fill"}, {"entry", "GitHub"}});
        QRect icon;
        EXPECT_TRUE(eventually([&] {
            icon = differences(before, desktop.screenshot(), aboveTheBar);
            return !icon.isEmpty();
        })) << "the tray's icon did not change";
        return icon;
    }
};

TEST_F(OnPlasma, TheTrayShowsTheItemAndItsPanelOpensBesideItOutOfTheTaskBar)
{
    const qint64 pid = launch().pid();
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.kwinWindows().isEmpty(); }));
    EXPECT_TRUE(eventually([&] {
        return trayItems().filter(QString("org.kde.StatusNotifierItem-%1-").arg(pid)).size() == 1;
    })) << trayItems().join(", ").toStdString();

    const QRect icon = trayIcon();
    EXPECT_LE(icon.width(), 48) << print(icon);
    desktop.click(icon.center());
    const KWinWindow panel = desktop.kwinWindow("zelk panel");
    EXPECT_FALSE(panel.inTaskBar);
    EXPECT_TRUE(panel.frame.left() <= icon.center().x() && icon.center().x() <= panel.frame.right())
        << print(panel.frame) << " beside " << print(icon);
    // Clear of the bar, which reaches as far above the icon as below it.
    const int barTop = icon.top() - (desktop.screenshot().height() - icon.bottom());
    EXPECT_TRUE(panel.frame.bottom() < barTop && barTop - panel.frame.bottom() < 30)
        << print(panel.frame) << " beside " << print(icon);
    controls.await("Open zelk");
}

TEST_F(OnPlasma, TheTrayIconIsLightOnTheDarkPanelOfBreezeTwilight)
{
    desktop.write(".config/plasmarc", "[Theme]\nname=breeze-dark\n");
    launch();
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.kwinWindows().isEmpty(); }));
    const QRect icon = trayIcon();
    const QImage shown = desktop.stillScreenshot();
    int lightest = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x)
            lightest = std::max(lightest, shown.pixelColor(x, y).lightness());
    }
    const QColor panel = shown.pixelColor(icon.left() - 2, icon.center().y());
    EXPECT_LT(panel.lightness(), 80) << "the panel isn't dark";
    EXPECT_GT(lightest, 200) << print(icon);
}

TEST_F(OnPlasma, OpenZelkInThePanelBringsTheMainWindowForwardOverAnotherApp)
{
    launch();
    desktop.start("desktop_notepad");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Notepad"; }));
    desktop.click(trayIcon().center());
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk panel"; })) << controls.describe();
    // Where a control lies is not told on Wayland, so it is reached by the keyboard.
    for (int tabs = 0; tabs < 12 && !controls.find("Open zelk").value_or(Control()).focused; ++tabs)
        desktop.press("Tab");
    ASSERT_TRUE(controls.find("Open zelk").value_or(Control()).focused) << controls.describe();
    desktop.press("space");
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; })) << desktop.focusedTitle().toStdString();
    EXPECT_TRUE(desktop.kwinWindow("zelk").active);
    EXPECT_FALSE(desktop.windowTitles().contains("zelk panel"));
}

TEST_F(OnPlasma, ADialogComesForwardOverAnotherAppAndTakesTheKeys)
{
    launch();
    answerADialogOverAnotherApp();
}

TEST_F(OnPlasma, ADialogBehindAnotherAppIsFoundAgainInTheSwitcher)
{
    launch();
    findADialogAgainAfterAClickIntoAnotherApp();
}

TEST_F(OnPlasma, ALaunchFromAnotherAppBringsTheMainWindowForward)
{
    launch();
    launchAgainFromAnotherApp();
}

TEST_F(OnPlasma, TheQuitAlertHasATitleOfItsOwn)
{
    launch();
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
    desktop.press("ctrl+q");
    const KWinWindow alert = desktop.kwinWindow("Quit zelk?");
    EXPECT_TRUE(alert.active);
    for (const KWinWindow& window : desktop.kwinWindows())
        EXPECT_FALSE(window.title.startsWith("zelk <")) << window.title.toStdString();
    desktop.press("Escape");
}

TEST_F(OnPlasma, KdesChooserIsAttachedToTheWindowThatAsks)
{
    launch();
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
    desktop.press("ctrl+i");
    controls.await("Choose file…");
    for (int tabs = 0; tabs < 8 && !controls.find("Choose file…", "push button").value_or(Control()).focused; ++tabs)
        desktop.press("Tab");
    desktop.press("space");
    // KWin adds the name of the program, which is the portal's.
    KWinWindow chooser;
    EXPECT_TRUE(eventually([&] {
        for (const KWinWindow& window : desktop.kwinWindows()) {
            if (window.title.startsWith("Choose a File to Import"))
                chooser = window;
        }
        return !chooser.title.isEmpty();
    }));
    EXPECT_EQ(chooser.title, "Choose a File to Import — Portal");
    EXPECT_EQ(chooser.parent, "Import");
    EXPECT_TRUE(chooser.active);
    desktop.press("Escape");
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "Import"; }));
}

TEST_F(OnPlasma, AClickOnANoticeBringsZelkForwardOverAnotherApp)
{
    launch();
    desktop.start("desktop_notepad");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Notepad"; }));
    const QRect notepad = desktop.kwinWindow("Notepad").frame;  // whose caret blinks
    // Once KWin has drawn zelk's window as one in the back, which would otherwise count as the notice.
    const QImage before = stillScreen(notepad);
    service.announce("used",
        {{"thread", "t1"}, {"who", "claude"}, {"entry", "GitHub"}, {"entry_id", "e1"}, {"how", "filled"},
            {"what", QJsonArray{"password"}}});
    QRect notice;
    ASSERT_TRUE(eventually([&] {
        notice = differences(before, desktop.screenshot(), notepad);
        return notice.width() > 200 && notice.height() > 60;
    })) << print(notice);
    // Its middle is its text, above its buttons.
    desktop.click(notice.center());
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; })) << desktop.focusedTitle().toStdString();
    EXPECT_TRUE(desktop.kwinWindow("zelk").active);
}

/// Plasma on a small screen at 150 %, where the shell tells the place of a click on its tray in the screen's pixels
/// rather than in the points in which KWin and the windows place themselves.
struct OnScaledPlasma : OnPlasma {
    static constexpr double scale = 1.5;

    OnScaledPlasma()
        : OnPlasma({1280, 800}, scale)
    {
    }

    static QRect inPoints(QRect pixels)
    {
        return {(QPointF(pixels.topLeft()) / scale).toPoint(), (QSizeF(pixels.size()) / scale).toSize()};
    }
};

TEST_F(OnScaledPlasma, TheMainWindowAndThePanelStayClearOfTheTaskBar)
{
    launch();
    const QList<QRect> bars = desktop.kwinPanels();
    ASSERT_EQ(bars.size(), 1);
    const QRect bar = bars.first();
    const QRect room(0, 0, bar.width(), bar.top());  // the task bar lies along the screen's foot
    const KWinWindow main = desktop.kwinWindow("zelk");
    EXPECT_TRUE(room.contains(main.frame)) << print(main.frame) << " in " << print(room);

    const QRect icon = inPoints(trayIcon());
    desktop.click(icon.center());
    const KWinWindow panel = desktop.kwinWindow("zelk panel");
    EXPECT_TRUE(panel.frame.left() <= icon.center().x() && icon.center().x() <= panel.frame.right())
        << print(panel.frame) << " beside " << print(icon);
    EXPECT_TRUE(room.contains(panel.frame) && room.bottom() - panel.frame.bottom() < 30)
        << print(panel.frame) << " in " << print(room);
}

/// What Klipper, the shell's clipboard, holds now and keeps in its history. Asked without blocking, since the
/// selection that it reads may be this process's.
QStringList klipper(const QDBusConnection& bus)
{
    QStringList held;
    for (const char* method : {"getClipboardContents", "getClipboardHistoryMenu"}) {
        const QDBusPendingCall call = bus.asyncCall(
            QDBusMessage::createMethodCall("org.kde.klipper", "/klipper", "org.kde.klipper.klipper", method));
        EXPECT_TRUE(eventually([&] { return call.isFinished(); }));
        const QVariant reply = call.reply().arguments().value(0);
        held +=
            reply.metaType() == QMetaType::fromType<QString>() ? QStringList{reply.toString()} : reply.toStringList();
    }
    return held;
}

struct PlasmaClipboard : testing::TestWithParam<Compositor> {};

DESKTOP_TEST_P(PlasmaClipboard, KeepsNoCopiedSecretWhichClearsAfterItsTime)
{
    FakeClock clock;
    const LinuxPlatform platform;
    Copier window(desktop);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    window.press();
    Setup::copy("plain name", false, std::nullopt);
    EXPECT_TRUE(eventually([&] { return klipper(bus).contains("plain name"); })) << "Klipper took nothing in";
    window.press();
    Setup::copy("s3cret", true, Setup::secretLifetime);
    EXPECT_FALSE(eventually([&] { return klipper(bus).contains("s3cret"); }, std::chrono::seconds(3)));
    clock.advance(Setup::secretLifetime);
    EXPECT_TRUE(eventually([&] { return !klipper(bus).value(0).contains("s3cret"); }));
    EXPECT_FALSE(klipper(bus).contains("s3cret")) << klipper(bus).join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PlasmaClipboard, testing::Values(Compositor::plasma), compositorName);

}  // namespace
}  // namespace zelk
