// The tray item as a status notifier: an object on the session bus that the desktop's watcher hands to its trays.
#pragma once

#include "platform/TrayItem.h"
#include "platform/linux/DBusMenu.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

class QDBusServiceWatcher;

namespace zelk {

namespace sni {

/// One size of the icon: ARGB words in network order.
struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using Pixmaps = QList<Pixmap>;

struct ToolTip {
    QString iconName;
    Pixmaps icon;
    QString title;
    QString text;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip);

}  // namespace sni

/// Its members in capitals are the protocol's, which the bus exports under the interface named here.
class StatusNotifierItem final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ title)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(zelk::sni::Pixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString AttentionIconName READ iconName)
    Q_PROPERTY(zelk::sni::Pixmaps AttentionIconPixmap READ iconPixmap)
    Q_PROPERTY(QString IconAccessibleDesc READ accessibleDescription)
    Q_PROPERTY(QString AttentionAccessibleDesc READ accessibleDescription)
    Q_PROPERTY(zelk::sni::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    static constexpr auto watcherName = "org.kde.StatusNotifierWatcher";

    explicit StatusNotifierItem(QDBusConnection bus = QDBusConnection::sessionBus());
    ~StatusNotifierItem() override;

    void show(const TrayItem::Look& look);
    /// Whether a watcher has taken the item in.
    bool isRegistered() const { return m_registered.value_or(false); }

    std::function<void(QPoint)> onActivate;
    /// Whether a watcher took the item in, first when the bus has said, then on each change.
    std::function<void(bool)> onRegistered;

public Q_SLOTS:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    QString category() const { return "ApplicationStatus"; }
    QString title() const { return "zelk"; }
    QString status() const { return m_look.needsAttention ? "NeedsAttention" : "Active"; }
    int windowId() const { return 0; }
    QString iconName() const { return {}; }
    sni::Pixmaps iconPixmap() const { return m_pixmaps; }
    sni::ToolTip toolTip() const;
    /// What a screen reader says of the icon.
    QString accessibleDescription() const { return m_look.status.isEmpty() ? title() : title() + ", " + m_look.status; }
    bool itemIsMenu() const;
    QDBusObjectPath menu() const { return QDBusObjectPath(DBusMenu::objectPath); }

    void registerWithWatcher();
    void setRegistered(bool registered);

    QDBusConnection m_bus;
    QString m_name;
    DBusMenu m_menu{m_bus};
    QDBusServiceWatcher* m_watcher = nullptr;
    TrayItem::Look m_look;
    sni::Pixmaps m_pixmaps;
    std::optional<bool> m_registered;
};

}  // namespace zelk

Q_DECLARE_METATYPE(zelk::sni::Pixmap)
Q_DECLARE_METATYPE(zelk::sni::ToolTip)
