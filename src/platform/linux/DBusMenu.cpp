/*
 * Serves the tray item's lines over the bus and runs a line's action when a tray reports a click
 * on it. The streaming operators set the wire format of the structures, and the slots answer a
 * tray's reads from m_items. setItems replaces that list and signals either a new layout or just
 * the changed properties, after which trays ask again or patch what they show. Reads and clicks
 * find a line through indexOf, which takes m_firstId as the id of the first line.
 */
#include "platform/linux/DBusMenu.h"

#include <QDBusMetaType>

namespace zelk {
namespace dbusmenu {

// On the wire this is (ia{sv}av). A D-Bus signature can't contain itself, so each child travels
// inside a variant.
QDBusArgument& operator<<(QDBusArgument& argument, const Layout& layout)
{
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // The element type is given up front because an array without children still needs its
    // signature.
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const QVariant& child : layout.children)
        argument << QDBusVariant(child);
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Layout& layout)
{
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    // The target may hold an earlier layout, whose children would otherwise stay in front of the
    // new ones.
    layout.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // A child that came over the bus stays a QDBusArgument inside its variant, so whoever
        // needs the deeper level streams it out in turn.
        layout.children.append(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

QDBusArgument& operator<<(QDBusArgument& argument, const ItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

QDBusArgument& operator<<(QDBusArgument& argument, const RemovedProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemovedProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

// The order of the fields is the wire format, (isvu), and the reader below must take them in the
// same order.
QDBusArgument& operator<<(QDBusArgument& argument, const Event& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Event& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

}  // namespace dbusmenu

namespace {

constexpr int root = 0;

// What equals the protocol's default is left out: a missing "type" is an ordinary line and a
// missing "enabled" an enabled one. setItems compares these maps to find what trays must be told.
QVariantMap propertiesOf(const TrayItem::MenuItem& item)
{
    if (item.isSeparator())
        return {{"type", "separator"}};
    // An underscore marks the key of a mnemonic; two stand for one.
    QVariantMap properties{{"label", QString(item.title).replace('_', "__")}};
    if (!item.action)
        properties.insert("enabled", false);
    return properties;
}

// No names means all properties, as the protocol has it. A name that the item lacks is skipped
// without an error.
QVariantMap only(const QVariantMap& properties, const QStringList& names)
{
    if (names.isEmpty())
        return properties;
    QVariantMap chosen;
    for (const QString& name : names) {
        if (properties.contains(name))
            chosen.insert(name, properties.value(name));
    }
    return chosen;
}

// Two of these lists are equal only when the menus have as many lines and their separators in the
// same places.
QList<bool> kinds(const QList<TrayItem::MenuItem>& items)
{
    QList<bool> separators;
    for (const TrayItem::MenuItem& item : items)
        separators.append(item.isSeparator());
    return separators;
}

}  // namespace

DBusMenu::DBusMenu(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    // The bus can carry these types in the slots and signals only once they are registered, so
    // this comes before the object is exported.
    qDBusRegisterMetaType<dbusmenu::Layout>();
    qDBusRegisterMetaType<dbusmenu::ItemProperties>();
    qDBusRegisterMetaType<QList<dbusmenu::ItemProperties>>();
    qDBusRegisterMetaType<dbusmenu::RemovedProperties>();
    qDBusRegisterMetaType<QList<dbusmenu::RemovedProperties>>();
    qDBusRegisterMetaType<dbusmenu::Event>();
    qDBusRegisterMetaType<QList<dbusmenu::Event>>();
    qDBusRegisterMetaType<QList<int>>();
    m_bus.registerObject(objectPath, this,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties);
}

DBusMenu::~DBusMenu()
{
    m_bus.unregisterObject(objectPath);
}

void DBusMenu::setItems(const QList<TrayItem::MenuItem>& items)
{
    const QList<TrayItem::MenuItem> before = std::exchange(m_items, items);
    if (kinds(before) != kinds(m_items)) {
        // The new ids start past the old ones: after three lines with ids 1 to 3, the next menu
        // starts at 4, and a late click on 2 finds no line.
        m_firstId += int(before.size());
        Q_EMIT LayoutUpdated(++m_revision, root);
        return;
    }
    QList<dbusmenu::ItemProperties> updated;
    QList<dbusmenu::RemovedProperties> removed;
    // Equal kinds mean equal lengths, so the index fits both lists and each line keeps its id.
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        const QVariantMap was = propertiesOf(before[index]);
        const QVariantMap now = propertiesOf(m_items[index]);
        // A line whose action alone was swapped for another looks the same to a tray and needs no
        // signal, since clicked takes the action from m_items.
        if (was == now)
            continue;
        const int id = m_firstId + int(index);
        updated.append({id, now});
        // A tray keeps a property until it is told that it went. A line that gains an action loses
        // "enabled", and without this it would stay grey.
        QStringList gone;
        for (const QString& name : was.keys()) {
            if (!now.contains(name))
                gone.append(name);
        }
        if (!gone.isEmpty())
            removed.append({id, gone});
    }
    // A line in `removed` is in `updated` too, so testing one list is enough.
    if (!updated.isEmpty())
        Q_EMIT ItemsPropertiesUpdated(updated, removed);
}

std::optional<qsizetype> DBusMenu::indexOf(int id) const
{
    // With m_firstId at 4 and three lines, id 5 gives index 1, while 2 gives -2 and 7 gives 3,
    // both out of range. The root gives a negative index, since m_firstId starts at 1 and only
    // grows.
    const qsizetype index = qsizetype(id) - m_firstId;
    return index >= 0 && index < m_items.size() ? std::optional(index) : std::nullopt;
}

QVariantMap DBusMenu::properties(int id, const QStringList& names) const
{
    // The root has no line in m_items; this property tells a tray that it has children. An unknown
    // id gives an empty map, so callers that must tell it apart check the id themselves.
    if (id == root)
        return only({{"children-display", "submenu"}}, names);
    const auto index = indexOf(id);
    return index ? only(propertiesOf(m_items[*index]), names) : QVariantMap();
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, dbusmenu::Layout& layout)
{
    // The error reply is what the caller gets; the 0 returned after it is not sent.
    if (parentId != root && !indexOf(parentId)) {
        sendErrorReply(QDBusError::InvalidArgs, QString("no item %1").arg(parentId));
        return 0;
    }
    layout = {parentId, properties(parentId, propertyNames), {}};
    // Depth 0 asks for the item alone. The lines have no children of their own, so 1, more or the
    // negative "all levels" give the same result.
    if (parentId == root && recursionDepth != 0) {
        for (qsizetype index = 0; index < m_items.size(); ++index) {
            const int id = m_firstId + int(index);
            layout.children.append(QVariant::fromValue(dbusmenu::Layout{id, properties(id, propertyNames), {}}));
        }
    }
    return m_revision;
}

QList<dbusmenu::ItemProperties> DBusMenu::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    QList<dbusmenu::ItemProperties> found;
    for (const int id : ids) {
        if (id == root || indexOf(id))
            found.append({id, properties(id, propertyNames)});
    }
    return found;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name)
{
    const QVariantMap all = properties(id);
    if (!all.contains(name))
        sendErrorReply(QDBusError::InvalidArgs, QString("no property %1 of item %2").arg(name).arg(id));
    return QDBusVariant(all.value(name, 0));
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    // Trays also report events on the root, such as its opening, which are no error.
    if (!clicked(id, eventId) && id != root)
        sendErrorReply(QDBusError::InvalidArgs, QString("no item %1").arg(id));
}

QList<int> DBusMenu::EventGroup(const QList<dbusmenu::Event>& events)
{
    QList<int> unknown;
    for (const dbusmenu::Event& event : events) {
        if (!clicked(event.id, event.eventId) && event.id != root)
            unknown.append(event.id);
    }
    return unknown;
}

// Tells whether the line exists, not whether something ran: a hover, or a click on a line without
// an action, gives true as well. The queued call holds its own copy of the action, so a setItems
// in between doesn't change what runs.
bool DBusMenu::clicked(int id, const QString& eventId)
{
    const auto index = indexOf(id);
    if (!index)
        return false;
    // After the reply, since a command may open a window or end the program.
    if (const auto action = m_items[*index].action; eventId == u"clicked" && action)
        QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
    return true;
}

bool DBusMenu::AboutToShow(int)
{
    return false;  // each change is told as it happens
}

QList<int> DBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    for (const int id : ids) {
        if (id != root && !indexOf(id))
            idErrors.append(id);
    }
    // The returned list would name items to read again, and there are none; unknown ids go back
    // through `idErrors`.
    return {};
}

}  // namespace zelk
