#include "desktop/fixture/StandIn.h"
#include "platform/linux/BusNotifications.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace zelk {
namespace {

const QString service = "org.freedesktop.Notifications";
const QString path = "/org/freedesktop/Notifications";

Notification usage(const QString& title)
{
    // The id is the same for every title, so a second post replaces the first. The body holds
    // characters that mean something in markup, to show whether they are escaped.
    return {.id = "thread|entry",
        .title = title,
        .subtitle = "test copy",
        .body = "on <b>a&b</b>",
        .actions = {{"stop", "Stop"}},
        .userInfo = {{"who", "Codex"}}};
}

DESKTOP_TEST(Notifications, ArePostedReplacedClosedAndActedOn)
{
    BusNotifications center;
    QStringList actions;
    center.onAction = [&](const Notification& notification, const QString& action) {
        actions.append(notification.userInfo["who"] + ' ' + notification.title + ' ' + action);
    };
    EXPECT_FALSE(await(center.reachable()));
    desktop.startNotifications();
    EXPECT_TRUE(await(center.reachable()));
    const auto displayed = [&](int count) {
        return eventually([&] { return desktop.run("dunstctl", {"count", "displayed"}).toInt() == count; });
    };

    center.post(usage("first"));
    center.post(usage("second"));
    center.post({.id = "closed at once", .title = "ask"});
    // Called straight after the post, without waiting for the daemon's number; the notification
    // still must not stay on the screen.
    center.close("closed at once");
    center.post({.id = "ask", .title = "waiting"});
    // The two posts with one id count once, the closed one not at all, and the waiting one once:
    // 2.
    ASSERT_TRUE(displayed(2));
    center.close("ask");
    ASSERT_TRUE(displayed(1));

    // Dunst writes the actions to a chooser program and acts on the line that it prints. This one
    // picks Stop without a user, and has to exist before the menu is opened.
    desktop.write("bin/choose-action", "#!/bin/sh\ngrep Stop\n");
    desktop.run("dunstctl", {"context"});
    ASSERT_TRUE(eventually([&] { return !actions.isEmpty(); }));
    EXPECT_EQ(actions, QStringList{"Codex second stop"});
}

DESKTOP_TEST(Notifications, EscapeMarkupAndTrustOnlyTheDaemon)
{
    StandIn daemon(desktop, service);
    daemon.replies = {{"GetCapabilities", {QVariant(QStringList{"body-markup"})}}, {"Notify", {7u}}};
    BusNotifications center;
    QStringList actions;
    center.onAction = [&](const Notification&, const QString& action) { actions.append(action); };

    center.post(usage("<title>"));
    ASSERT_TRUE(eventually([&] { return daemon.calls.contains("Notify"); }));
    const QDBusMessage posted = daemon.calls.take("Notify");
    EXPECT_EQ(posted.arguments()[0].toString(), "zelk");
    EXPECT_EQ(posted.arguments()[2].toString(), "zelk") << "the application's own icon";
    EXPECT_EQ(qdbus_cast<QVariantMap>(posted.arguments()[6]).value("desktop-entry"), "zelk");
    EXPECT_EQ(posted.arguments()[3].toString(), "<title>");
    // This daemon offers body-markup, so the body is escaped, while the title above goes out as it
    // is.
    EXPECT_EQ(posted.arguments()[4].toString(), "test copy\non &lt;b&gt;a&amp;b&lt;/b&gt;");

    const QString invoked = service + ".ActionInvoked";
    await(center.reachable());  // by now the number has arrived
    // Three signals must be ignored: one from a stranger, addressed straight to the application's
    // connection, one with a number that was not given out, and one with an action that was not
    // offered. The action default counts although usage does not list it.
    StandIn(desktop).signal(path, invoked, {7u, "stop"}, posted.service());
    daemon.signal(path, invoked, {8u, "stop"});
    daemon.signal(path, invoked, {7u, "never offered"});
    daemon.signal(path, invoked, {7u, "default"});
    ASSERT_TRUE(eventually([&] { return !actions.isEmpty(); }));

    // The next daemon's number 7 is somebody else's, and it reads no markup.
    daemon.leave();
    StandIn next(desktop, service);
    next.replies = {{"GetCapabilities", {QVariant(QStringList{"body"})}}, {"Notify", {1u}}};
    next.signal(path, invoked, {7u, "stop"});
    center.post(usage("again"));
    ASSERT_TRUE(eventually([&] { return next.calls.contains("Notify"); }));
    // The id was posted before, but its number 7 went with the old daemon. Zero asks for a new
    // notification instead of replacing a foreign one.
    EXPECT_EQ(next.calls["Notify"].arguments()[1].toUInt(), 0u);
    EXPECT_EQ(next.calls["Notify"].arguments()[4].toString(), "test copy\non <b>a&b</b>");
    // This answer comes after the daemon's earlier signal, so a wrongly accepted stop would be in
    // the list by now.
    await(center.reachable());
    EXPECT_EQ(actions, QStringList{"default"});
}

}  // namespace
}  // namespace zelk
