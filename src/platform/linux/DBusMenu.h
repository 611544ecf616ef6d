// The tray item's menu as trays read it over the bus: a flat list of lines under one root, which a tray draws in its
// own style and whose clicks it sends back.
#pragma once

#include "platform/TrayItem.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

namespace zelk {

namespace dbusmenu {

/// An item and its children, each a variant that holds the layout of one.
struct Layout {
    int id = 0;
    QVariantMap properties;
    QVariantList children;
};

struct ItemProperties {
    int id = 0;
    QVariantMap properties;
};

struct RemovedProperties {
    int id = 0;
    QStringList names;
};

struct Event {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Layout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, Layout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const ItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, ItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const RemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const Event& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, Event& event);

}  // namespace dbusmenu

/// Its members in capitals are the protocol's, which the bus exports under the interface named here. The root is
/// item 0; a change of the lines' kinds or number gives every line a new id, so that no tray mistakes one for another.
class DBusMenu final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    static constexpr auto objectPath = "/MenuBar";

    explicit DBusMenu(QDBusConnection bus);
    ~DBusMenu() override;

    void setItems(const QList<TrayItem::MenuItem>& items);

public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, zelk::dbusmenu::Layout& layout);
    QList<zelk::dbusmenu::ItemProperties> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<zelk::dbusmenu::Event>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(
        const QList<zelk::dbusmenu::ItemProperties>& updated, const QList<zelk::dbusmenu::RemovedProperties>& removed);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    uint version() const { return 3; }
    QString textDirection() const { return "ltr"; }
    QString status() const { return "normal"; }
    QStringList iconThemePath() const { return {}; }

    /// The index of the line with this id; none for the root or an id that is no line's now.
    std::optional<qsizetype> indexOf(int id) const;
    QVariantMap properties(int id, const QStringList& names = {}) const;
    bool clicked(int id, const QString& eventId);

    QDBusConnection m_bus;
    QList<TrayItem::MenuItem> m_items;
    int m_firstId = 1;
    uint m_revision = 1;
};

}  // namespace zelk

Q_DECLARE_METATYPE(zelk::dbusmenu::Layout)
Q_DECLARE_METATYPE(zelk::dbusmenu::ItemProperties)
Q_DECLARE_METATYPE(zelk::dbusmenu::RemovedProperties)
Q_DECLARE_METATYPE(zelk::dbusmenu::Event)
