#include "platform/linux/StatusNotifierItem.h"

#include "platform/linux/WaylandPlacement.h"
#include "platform/linux/X11.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QtEndian>

#include <unistd.h>

namespace zelk {
namespace sni {

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip)
{
    argument.beginStructure();
    argument << tip.iconName << tip.icon << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.icon >> tip.title >> tip.text;
    argument.endStructure();
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

}  // namespace sni

namespace {

constexpr auto objectPath = "/StatusNotifierItem";
// The sizes that trays draw at, and twice them for scaled screens.
constexpr int iconSizes[] = {16, 22, 24, 32, 44, 48, 64};

sni::Pixmaps pixmaps(const QIcon& icon)
{
    sni::Pixmaps sizes;
    for (const int size : iconSizes) {
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        QByteArray pixels(image.sizeInBytes(), Qt::Uninitialized);
        qToBigEndian<quint32>(image.constBits(), image.width() * image.height(), pixels.data());
        sizes.append({image.width(), image.height(), pixels});
    }
    return sizes;
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    qDBusRegisterMetaType<sni::Pixmap>();
    qDBusRegisterMetaType<sni::Pixmaps>();
    qDBusRegisterMetaType<sni::ToolTip>();
    static int items = 0;
    m_name = QString("org.kde.StatusNotifierItem-%1-%2").arg(getpid()).arg(++items);
    m_bus.registerObject(objectPath, this,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties);
    m_bus.registerService(m_name);

    // A tray that starts later, or again after a crash, takes the item in then.
    m_watcher = new QDBusServiceWatcher(watcherName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) {
            if (owner.isEmpty())
                setRegistered(false);
            else
                registerWithWatcher();
        });
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem()
{
    m_bus.unregisterService(m_name);
    m_bus.unregisterObject(objectPath);
}

void StatusNotifierItem::show(const TrayItem::Look& look)
{
    const bool attention = look.needsAttention != m_look.needsAttention;
    const bool tip = look.status != m_look.status;
    m_look = look;
    m_pixmaps = pixmaps(look.icon);
    m_menu.setItems(look.menu);
    Q_EMIT NewIcon();
    Q_EMIT NewAttentionIcon();
    if (tip)
        Q_EMIT NewToolTip();
    if (attention)
        Q_EMIT NewStatus(status());
}

sni::ToolTip StatusNotifierItem::toolTip() const
{
    // Trays read the text as markup; ours holds no character that markup would take.
    return {{}, {}, title(), m_look.status};
}

bool StatusNotifierItem::itemIsMenu() const
{
    // A click shows the panel beside the item where a window of ours can say where it goes, else the menu.
    return !X11::connection() && !WaylandPlacement::available();
}

void StatusNotifierItem::Activate(int x, int y)
{
    // Only KDE's shell asks for the panel on Wayland, and it tells the click in the screen's pixels.
    const QPoint at = X11::connection() ? QPoint(x, y) : WaylandPlacement::fromPixels({x, y});
    if (onActivate)
        onActivate(at);
}

void StatusNotifierItem::SecondaryActivate(int, int) {}

void StatusNotifierItem::ContextMenu(int x, int y)
{
    // Only a tray that shows no menu of its own asks for one.
    Activate(x, y);
}

void StatusNotifierItem::Scroll(int, const QString&) {}

void StatusNotifierItem::registerWithWatcher()
{
    auto message = QDBusMessage::createMethodCall(
        watcherName, "/StatusNotifierWatcher", watcherName, "RegisterStatusNotifierItem");
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(message << m_name), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        setRegistered(!call->isError());
    });
}

void StatusNotifierItem::setRegistered(bool registered)
{
    if (std::exchange(m_registered, registered) != registered && onRegistered)
        onRegistered(registered);
}

}  // namespace zelk
