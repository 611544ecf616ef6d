#include "platform/linux/ActiveWindow.h"

#include "platform/linux/Bus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace zelk::ActiveWindow {
namespace {

constexpr auto accessible = "org.a11y.atspi.Accessible";
constexpr uint activeState = 1 << 1;  // of the first word of an accessible's states
// Asked for each key typed, so that one application that hangs can't hold up typing into another for long.
constexpr int answerWithin = 500;  // milliseconds

using Nodes = QList<std::pair<QString, QDBusObjectPath>>;

/// Its address is asked for each time, since the bus may have been started again.
Task<std::optional<QDBusConnection>> accessibilityBus()
{
    const BusObject launcher{QDBusConnection::sessionBus(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus"};
    const BusReply address = co_await launcher.call("GetAddress");
    if (!address || address->value(0).toString().isEmpty())
        co_return std::nullopt;
    const QString name = "zelk-accessibility " + address->value(0).toString();
    QDBusConnection bus = QDBusConnection::connectToBus(address->value(0).toString(), name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        co_return std::nullopt;
    }
    co_return bus;
}

Nodes nodesOf(const BusReply& reply)
{
    return reply ? qdbus_cast<Nodes>(reply->value(0)) : Nodes();
}

}  // namespace

Task<std::optional<Found>> find()
{
    const std::optional<QDBusConnection> bus = co_await accessibilityBus();
    if (!bus)
        co_return std::nullopt;
    const BusObject root{*bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", accessible, answerWithin};
    // All at once: asked in turn, a few applications would take longer than a keystroke.
    QList<OneShot<BusReply>> windowsOf;
    for (const auto& [service, path] : nodesOf(co_await root.call("GetChildren")))
        windowsOf.append(BusObject{*bus, service, path.path(), accessible, answerWithin}.call("GetChildren"));
    QList<std::pair<BusObject, OneShot<BusReply>>> states;
    for (const OneShot<BusReply>& windows : windowsOf) {
        for (const auto& [service, path] : nodesOf(co_await windows)) {
            const BusObject window{*bus, service, path.path(), accessible, answerWithin};
            states.append({window, window.call("GetState")});
        }
    }
    for (const auto& [window, state] : states) {
        const BusReply words = co_await state;
        if (!words || !(qdbus_cast<QList<uint>>(words->value(0)).value(0) & activeState))
            continue;
        const BusObject busItself{*bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"};
        const BusReply process = co_await busItself.call("GetConnectionUnixProcessID", {window.service});
        if (!process)
            continue;
        co_return Found{qHash(window.service + ' ' + window.path), process->value(0).toLongLong()};
    }
    co_return std::nullopt;
}

Task<> awaitOne(Duration within)
{
    const QDateTime until = Clock::now().addMSecs(within.count());
    while (!co_await find() && Clock::now() < until)
        co_await Clock::sleep(50ms);
}

Task<bool> accessibilityIsOn()
{
    const BusObject status{
        QDBusConnection::sessionBus(), "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties"};
    // Either turns it on: the first is the desktop's switch for the apps, the second the screen reader's.
    for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
        const BusReply on = co_await status.call("Get", {QString("org.a11y.Status"), QString(property)});
        if (on && qdbus_cast<QDBusVariant>(on->value(0)).variant().toBool())
            co_return true;
    }
    co_return false;
}

}  // namespace zelk::ActiveWindow
