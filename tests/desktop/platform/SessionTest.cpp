/*
 * Checks which events LinuxSession hears and where it takes the idle time from. Sleep, locking and
 * the screen saver, told by logind, the desktop or the X server, end in onSleep, and SIGTERM in
 * onLogOut. The idle time comes from the X server or, with WAYLAND_DISPLAY set, from the
 * compositor or a service on the bus. Where no source answers, it is nullopt and not zero, since
 * zero would mean that the user is active.
 */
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
        // Waits for the first call, lets events that are still queued arrive, and sets the count
        // back to 0. An event that is reported twice thus gives 2 instead of passing unnoticed.
        EXPECT_TRUE(eventually([&] { return sleeps > 0; }));
        flushEvents();
        return std::exchange(sleeps, 0);
    };
    // The reply tells which session is ours, and the Lock signals below depend on it.
    ASSERT_TRUE(eventually([&] { return logind.calls.contains("GetSession"); }));

    // False announces waking and true going to sleep, so one of the two signals counts.
    for (const bool asleep : {false, true})
        logind.signal("/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForSleep", {asleep});
    EXPECT_EQ(heard(), 1);
    // The first path merely begins like ours and belongs to another session; a comparison by
    // prefix would count 2.
    for (const QString& path : QStringList{ours + "0", ours})
        logind.signal(path, "org.freedesktop.login1.Session.Lock");
    EXPECT_EQ(heard(), 1);
    for (const bool active : {false, true})
        StandIn(desktop).signal("/org/gnome/ScreenSaver", "org.gnome.ScreenSaver.ActiveChanged", {active});
    EXPECT_EQ(heard(), 1);
    xcb_force_screen_saver(X11::connection(), XCB_SCREEN_SAVER_ACTIVE);
    // xcb only queues the request; without the flush it could stay in this process while heard
    // waits.
    xcb_flush(X11::connection());
    EXPECT_EQ(heard(), 1);

    bool loggedOut = false;
    session.onLogOut = [&] { loggedOut = true; };
    // Goes to the test process itself, which SIGTERM would end if the session did not handle it.
    std::raise(SIGTERM);
    EXPECT_TRUE(eventually([&] { return loggedOut; }));
}

DESKTOP_TEST(Session, KnowsHowLongTheUserHasBeenIdle)
{
    LinuxSession session;
    // The time has to grow first, or its fall after the key press could not be seen.
    ASSERT_TRUE(eventually([&] { return await(session.idleTime()) > 200ms; }));
    const auto pressed = std::chrono::steady_clock::now();
    desktop.press("shift");
    const Duration idle = await(session.idleTime()).value_or(1h);
    // The key went down after pressed was taken, so the idle time cannot be longer than the span
    // since then, apart from 10 ms of tolerance. A missing value became 1h above and fails here.
    EXPECT_LE(idle, std::chrono::steady_clock::now() - pressed + 10ms);

    EXPECT_TRUE(session.reportsIdleTime());

    // Under Wayland the X server sees only some of the input, so the desktop's own services tell.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_EQ(await(session.idleTime()), std::nullopt);
    EXPECT_FALSE(session.reportsIdleTime());
    {
        StandIn screenSaver(desktop, "org.freedesktop.ScreenSaver");
        screenSaver.replies["GetSessionIdleTime"] = {quint32(42)};
        EXPECT_EQ(await(session.idleTime()), 42s);
        EXPECT_EQ(screenSaver.calls["GetSessionIdleTime"].path(), "/org/freedesktop/ScreenSaver");
        EXPECT_TRUE(session.reportsIdleTime());

        StandIn compositor(desktop, "org.gnome.Mutter.IdleMonitor");
        compositor.replies["GetIdletime"] = {qulonglong(300'000)};
        // Mutter's monitor counts in milliseconds, so 300'000 is 5 minutes, whereas the screen
        // saver's 42 were seconds. With both on the bus, the monitor's answer is taken.
        EXPECT_EQ(await(session.idleTime()), 5min);
    }
    StandIn refusing(desktop, "org.freedesktop.ScreenSaver");  // as GNOME's, which has no such call
    EXPECT_EQ(await(session.idleTime()), std::nullopt);
}

DESKTOP_TEST(Session, TakesTheTimeAwayFromTheWaylandCompositor)
{
    Program& compositor = desktop.start("desktop_idler", {"zelk-idle"});
    // The compositor has to be ready before the session is built, which looks for it under the
    // name set below.
    ASSERT_EQ(compositor.firstLine(), "ready");
    qputenv("WAYLAND_DISPLAY", "zelk-idle");
    LinuxSession session;
    const auto told = [&](const char* line) {
        // Looks at the last line of the output only, so each step has to be awaited before the
        // next one is set off.
        return eventually([&] { return compositor.output().endsWith(QByteArray(line) + '\n'); });
    };
    ASSERT_TRUE(told("notification after 5000 ms"));
    EXPECT_EQ(await(session.idleTime()), 0ms);

    compositor.sendSignal(SIGUSR1);
    ASSERT_TRUE(told("idled"));
    // The notice comes after 5000 ms without input, so the time starts at 5 s when it arrives and
    // not at 0.
    EXPECT_TRUE(eventually([&] { return await(session.idleTime()) >= 5s; }));
    EXPECT_LT(await(session.idleTime()), 1min);
    compositor.sendSignal(SIGUSR2);
    ASSERT_TRUE(told("resumed"));
    EXPECT_TRUE(eventually([&] { return await(session.idleTime()) == 0ms; }));
    EXPECT_TRUE(session.reportsIdleTime());

    compositor.sendSignal(SIGTERM);
    EXPECT_NE(compositor.exitCode(), -1);
    // The last state that the compositor told must not live on as an idle time after its end.
    EXPECT_TRUE(eventually([&] { return await(session.idleTime()) == std::nullopt; }));
    EXPECT_FALSE(session.reportsIdleTime());
}

/// The compositors that users run: KWin tells through the Wayland protocol, mutter through its idle monitor.
struct SessionOnWayland : testing::TestWithParam<Compositor> {};

DESKTOP_TEST_P(SessionOnWayland, TellsTheTimeSinceTheLastInput)
{
    LinuxSession session;
    EXPECT_TRUE(eventually([&] { return await(session.idleTime()) >= WaylandIdle::notice; })) << "no idle time";
    // No input is sent here, so the time grows by itself. The upper bound catches a wrong unit:
    // 5000 ms taken for seconds would be 83 minutes.
    EXPECT_LT(await(session.idleTime()), 10min);
    EXPECT_TRUE(session.reportsIdleTime());
}

INSTANTIATE_TEST_SUITE_P(, SessionOnWayland, testing::Values(Compositor::mutter, Compositor::kwin), compositorName);

}  // namespace
}  // namespace zelk
