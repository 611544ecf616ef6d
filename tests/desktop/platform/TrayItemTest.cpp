#include "desktop/fixture/StandIn.h"
#include "platform/linux/Bus.h"
#include "platform/linux/LinuxTrayItem.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QDBusPendingCall>
#include <QtEndian>

namespace zelk {
namespace {

constexpr auto itemInterface = "org.kde.StatusNotifierItem";

QIcon filled(QColor color)
{
    // One colour throughout, so a single pixel tells which icon was sent, whatever size it was
    // scaled to.
    QPixmap square(64, 64);
    square.fill(color);
    return QIcon(square);
}

/// A call from another client of the bus, which the item answers in the meantime.
QDBusMessage call(QDBusConnection bus, const QString& service, const QString& interface, const QString& method,
    const QVariantList& arguments = {})
{
    auto message = QDBusMessage::createMethodCall(service, "/StatusNotifierItem", interface, method);
    message.setArguments(arguments);
    // A blocking call would keep this thread from running the item that has to answer it.
    const QDBusPendingCall pending = bus.asyncCall(message);
    EXPECT_TRUE(eventually([&] { return pending.isFinished(); }));
    return pending.reply();
}

QVariantMap propertiesOf(QDBusConnection bus, const QString& service)
{
    const QDBusMessage reply = call(bus, service, "org.freedesktop.DBus.Properties", "GetAll", {itemInterface});
    // For a reply without arguments value(0) gives an invalid variant, and the result is an empty
    // map instead of an access beyond the list.
    return qdbus_cast<QVariantMap>(reply.arguments().value(0));
}

DESKTOP_TEST(TrayItem, IsAStatusNotifierWhileAWatcherIsThereAndInTheXTrayElse)
{
    LinuxTrayItem item;
    QList<QPoint> clicks;
    item.onActivate = [&](QPoint at) { clicks.append(at); };
    item.show({filled(Qt::red), "locked", false});
    EXPECT_TRUE(eventually([&] { return !item.geometry().isEmpty(); })) << "not in the X tray";

    // The tray starts after us.
    std::optional<StandIn> watcher(std::in_place, desktop, "org.kde.StatusNotifierWatcher");
    watcher->replies["RegisterStatusNotifierItem"] = {};
    ASSERT_TRUE(eventually([&] { return watcher->calls.contains("RegisterStatusNotifierItem"); }));
    // The item names the service under which it can be reached, and all calls below are addressed
    // to it.
    const QString service = watcher->calls["RegisterStatusNotifierItem"].arguments().value(0).toString();
    EXPECT_TRUE(eventually([&] { return item.geometry().isEmpty(); })) << "still in the X tray";

    const QDBusConnection bus = desktop.connect();
    QStringList heard;
    // The name is captured by value below, because the loop variable has moved on by the time a
    // signal arrives.
    for (const char* signal : {"NewIcon", "NewToolTip", "NewStatus"}) {
        BusObject{bus, service, "/StatusNotifierItem", itemInterface}.listen(
            &item, signal, [&heard, signal](const QVariantList& arguments) {
                // Of these signals NewStatus brings an argument, which is appended: "NewStatus
                // NeedsAttention". The others stand alone.
                heard.append(signal + (arguments.isEmpty() ? QString() : ' ' + arguments.value(0).toString()));
            });
    }
    const auto shows = [&](QRgb pixel, const QString& status, const QString& tooltip) {
        const QVariantMap properties = propertiesOf(bus, service);
        EXPECT_EQ(properties.value("Id"), "zelk");
        EXPECT_EQ(properties.value("Title"), "zelk");
        EXPECT_EQ(properties.value("Status"), status);
        const auto tip = qdbus_cast<sni::ToolTip>(properties.value("ToolTip"));
        EXPECT_EQ(tip.title, "zelk");
        EXPECT_EQ(tip.text, tooltip);
        EXPECT_EQ(properties.value("IconAccessibleDesc"), "zelk, " + tooltip);
        EXPECT_EQ(properties.value("AttentionAccessibleDesc"), "zelk, " + tooltip);
        const auto icon = qdbus_cast<sni::Pixmaps>(properties.value("IconPixmap"));
        // A failed ASSERT leaves only this lambda, which is enough to keep icon[0] from being read
        // in an empty list.
        ASSERT_FALSE(icon.isEmpty());
        EXPECT_EQ(icon[0].width, 16);
        // Four bytes for each of 16 by 16 pixels, 1024 in all.
        EXPECT_EQ(icon[0].pixels.size(), 16 * 16 * 4);
        // The highest byte comes first: opaque red, 0xffff0000, lies there as ff, ff, 00, 00,
        // whatever the byte order of the machine.
        EXPECT_EQ(qFromBigEndian<quint32>(icon[0].pixels.constData()), pixel) << "ARGB in network order";
    };
    shows(0xffff0000, "Active", "locked");

    // The last value asks for attention, which turns the status from Active into NeedsAttention.
    item.show({filled(Qt::blue), "needs your recovery key", true});
    shows(0xff0000ff, "NeedsAttention", "needs your recovery key");
    EXPECT_TRUE(eventually([&] { return heard.size() >= 3; }));
    // Neither the order of the signals nor a repeated one matters, so the list is not compared as
    // a whole.
    EXPECT_THAT(heard, testing::IsSupersetOf({"NewIcon", "NewToolTip", "NewStatus NeedsAttention"}));

    EXPECT_EQ(call(bus, service, itemInterface, "Activate", {300, 200}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(bus, service, itemInterface, "ContextMenu", {10, 20}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(bus, service, itemInterface, "SecondaryActivate", {1, 2}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(bus, service, itemInterface, "Activate", {"here"}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call(bus, service, itemInterface, "Activate").type(), QDBusMessage::ErrorMessage);
    // Activate and ContextMenu both end in onActivate with their position. SecondaryActivate is
    // answered but has no effect, and the two calls with a wrong or missing argument are refused
    // without leaving a click.
    EXPECT_EQ(clicks, (QList<QPoint>{{300, 200}, {10, 20}}));

    // The tray has gone, and the item goes back to the X tray until another comes.
    watcher.reset();
    EXPECT_TRUE(eventually([&] { return !item.geometry().isEmpty(); })) << "not back in the X tray";
    StandIn again(desktop, "org.kde.StatusNotifierWatcher");
    again.replies["RegisterStatusNotifierItem"] = {};
    // The item has to keep watching for the name after its first watcher has gone, and to register
    // anew with the next.
    EXPECT_TRUE(eventually([&] { return again.calls.contains("RegisterStatusNotifierItem"); }));
}

DESKTOP_TEST(TrayItem, ItsMenuIsReadAndClickedOverTheBus)
{
    StandIn watcher(desktop, "org.kde.StatusNotifierWatcher");
    watcher.replies["RegisterStatusNotifierItem"] = {};
    LinuxTrayItem item;
    QStringList chosen;
    // The title is copied into the inner lambda, since the string passed in is gone when a line is
    // clicked. The list is held by reference and collects the choices of all lines.
    const auto choosing = [&](const QString& title) { return [&chosen, title] { chosen.append(title); }; };
    // An empty entry becomes a separator, and a line without an action is shown but cannot be
    // chosen.
    item.show({filled(Qt::red), "locked", false, {{"locked"}, {}, {"Unlock_zelk", choosing("unlock")}}});
    ASSERT_TRUE(eventually([&] { return watcher.calls.contains("RegisterStatusNotifierItem"); }));
    const QString service = watcher.calls["RegisterStatusNotifierItem"].arguments().value(0).toString();
    const QDBusConnection bus = desktop.connect();
    const auto path = qdbus_cast<QDBusObjectPath>(propertiesOf(bus, service).value("Menu")).path();
    ASSERT_FALSE(path.isEmpty());

    const auto menuCall = [&](const QString& method, const QVariantList& arguments) {
        // The menu is an object of its own, with a path and interface different from the item's,
        // so call cannot be used for it.
        auto message = QDBusMessage::createMethodCall(service, path, "com.canonical.dbusmenu", method);
        message.setArguments(arguments);
        const QDBusPendingCall pending = bus.asyncCall(message);
        EXPECT_TRUE(eventually([&] { return pending.isFinished(); }));
        return pending.reply();
    };
    // What a tray draws: each line with the properties that differ from the protocol's defaults.
    const auto lines = [&] {
        // Asks for the root, 0, with all levels below it, -1, and with no restriction on the
        // properties. The layout is the second value of the reply, after its revision.
        const QDBusMessage reply = menuCall("GetLayout", {0, -1, QStringList()});
        const auto root = qdbus_cast<dbusmenu::Layout>(reply.arguments().value(1));
        EXPECT_EQ(root.properties.value("children-display"), "submenu");
        QList<std::pair<int, QVariantMap>> shown;
        for (const QVariant& child : root.children) {
            // Each child arrives wrapped in a variant and is a layout itself, so it is unpacked in
            // the same way as the root.
            const auto line = qdbus_cast<dbusmenu::Layout>(child);
            shown.append({line.id, line.properties});
        }
        return shown;
    };
    auto shown = lines();
    ASSERT_EQ(shown.size(), 3);
    // Only the disabled state is sent; a line that can be chosen leaves the property out, as the
    // third one does.
    EXPECT_EQ(shown[0].second, (QVariantMap{{"label", "locked"}, {"enabled", false}}));
    EXPECT_EQ(shown[1].second, (QVariantMap{{"type", "separator"}}));
    // A single underscore would mark the access key and vanish from the text, so it is doubled:
    // Unlock_zelk is sent as Unlock__zelk.
    EXPECT_EQ(shown[2].second, (QVariantMap{{"label", "Unlock__zelk"}}));

    const auto click = [&](int id) {
        // The protocol expects a variant as the event's data even for a click, which has none to
        // give; the 0 just fills the place.
        const QVariant nothing = QVariant::fromValue(QDBusVariant(0));
        return menuCall("Event", {id, "clicked", nothing, 0u}).type();
    };
    // The first line has no action: the click is answered but chooses nothing. An id that no line
    // has, such as 99, is an error.
    EXPECT_EQ(click(shown[0].first), QDBusMessage::ReplyMessage);
    EXPECT_EQ(click(shown[2].first), QDBusMessage::ReplyMessage);
    EXPECT_EQ(click(99), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(eventually([&] { return chosen == QStringList{"unlock"}; })) << chosen.join(", ").toStdString();

    // A new text is told as a change of properties, another line as a new layout with new ids.
    QStringList heard;
    for (const char* signal : {"ItemsPropertiesUpdated", "LayoutUpdated"}) {
        BusObject{bus, service, path, "com.canonical.dbusmenu"}.listen(
            &item, signal, [&heard, signal](const QVariantList&) { heard.append(signal); });
    }
    menuCall("AboutToShow", {0});  // by its reply the listening has begun
    item.show({filled(Qt::red), "starting", false, {{"starting"}, {}, {"Unlock_zelk", choosing("unlock")}}});
    // Compared as a whole, so a LayoutUpdated beside it would fail: the menu still has the same
    // lines, and a tray need not read it again.
    EXPECT_TRUE(eventually([&] { return heard == QStringList{"ItemsPropertiesUpdated"}; }))
        << heard.join(", ").toStdString();
    // Asks with the id from the first layout, which shows that ids survive a mere change of text.
    const QDBusMessage properties =
        menuCall("GetGroupProperties", {QVariant::fromValue(QList<int>{shown[0].first}), QStringList{"label"}});
    const auto first = qdbus_cast<QList<dbusmenu::ItemProperties>>(properties.arguments().value(0));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].properties, (QVariantMap{{"label", "starting"}}));

    item.show(
        {filled(Qt::red), "ready", false, {{"ready"}, {}, {"Lock", choosing("lock")}, {"Quit", choosing("quit")}}});
    EXPECT_TRUE(eventually([&] { return heard.contains("LayoutUpdated"); })) << heard.join(", ").toStdString();
    const auto now = lines();
    ASSERT_EQ(now.size(), 4);
    // The new ids lie above the old ones, so none is used again. Otherwise a late click on the old
    // Unlock line could hit Lock, which now stands in its place; instead it is refused.
    EXPECT_GT(now[0].first, shown[2].first);
    EXPECT_EQ(click(shown[2].first), QDBusMessage::ErrorMessage);
    EXPECT_EQ(click(now[3].first), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(eventually([&] { return chosen == QStringList{"unlock", "quit"}; })) << chosen.join(", ").toStdString();
}

}  // namespace
}  // namespace zelk
