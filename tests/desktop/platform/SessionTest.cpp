#include "desktop/fixture/StandIn.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/X11.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QDBusObjectPath>
#include <csignal>

namespace zelk {
namespace {

DESKTOP_TEST(Session, HearsOfSleepLockingAndTheEnd)
{
    const QString ours = "/org/freedesktop/login1/session/_32";
    StandIn logind(desktop, "org.freedesktop.login1");
    logind.replies["GetSession"] = {QVariant::fromValue(QDBusObjectPath(ours))};
    LinuxSession session;
    int sleeps = 0;
    session.onSleep = [&] { ++sleeps; };
    const auto heard = [&] {
        EXPECT_TRUE(eventually([&] { return sleeps > 0; }));
        flushEvents();
        return std::exchange(sleeps, 0);
    };
    ASSERT_TRUE(eventually([&] { return logind.calls.contains("GetSession"); }));

    for (const bool asleep : {false, true})
        logind.signal("/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForSleep", {asleep});
    EXPECT_EQ(heard(), 1);
    for (const QString& path : QStringList{ours + "0", ours})
        logind.signal(path, "org.freedesktop.login1.Session.Lock");
    EXPECT_EQ(heard(), 1);
    for (const bool active : {false, true})
        StandIn(desktop).signal("/org/gnome/ScreenSaver", "org.gnome.ScreenSaver.ActiveChanged", {active});
    EXPECT_EQ(heard(), 1);
    xcb_force_screen_saver(X11::connection(), XCB_SCREEN_SAVER_ACTIVE);
    xcb_flush(X11::connection());
    EXPECT_EQ(heard(), 1);

    bool loggedOut = false;
    session.onLogOut = [&] { loggedOut = true; };
    std::raise(SIGTERM);
    EXPECT_TRUE(eventually([&] { return loggedOut; }));
}

DESKTOP_TEST(Session, KnowsHowLongTheUserHasBeenIdle)
{
    LinuxSession session;
    ASSERT_TRUE(eventually([&] { return await(session.idleTime()) > 200ms; }));
    const auto pressed = std::chrono::steady_clock::now();
    desktop.press("shift");
    const Duration idle = await(session.idleTime());
    EXPECT_LE(idle, std::chrono::steady_clock::now() - pressed + 10ms);

    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_EQ(await(session.idleTime()), 0ms);
    StandIn compositor(desktop, "org.gnome.Mutter.IdleMonitor");
    compositor.replies["GetIdletime"] = {qulonglong(300'000)};
    EXPECT_EQ(await(session.idleTime()), 5min);
}

}  // namespace
}  // namespace zelk
