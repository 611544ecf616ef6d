#include "desktop/fixture/RunningApp.h"

#include <QDBusReply>
#include <QDBusVariant>
#include <QJsonArray>

namespace zelk {
namespace {

std::string print(QRect area)
{
    return QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()).toStdString();
}

/// The application on Plasma as its users have it: the shell with its tray and clipboard, and KDE's portal.
struct OnPlasma : RunningApp {
    OnPlasma()
        : RunningApp(Compositor::plasma)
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

    /// Where the shell shows the application's item: what changes in its bar when an agent starts to work.
    QRect trayIcon()
    {
        const QImage before = desktop.screenshot();
        service.announce("activity", {{"agent", "claude"}, {"op", "fill"}, {"entry", "GitHub"}});
        QRect icon;
        EXPECT_TRUE(eventually([&] {
            icon = differences(before, desktop.screenshot(), QRect(0, 0, before.width(), before.height() - 60));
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

}  // namespace
}  // namespace zelk
