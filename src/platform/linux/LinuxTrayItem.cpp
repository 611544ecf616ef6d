/*
 * Keeps one look on show through a status notifier, and adds an X tray icon while no notifier is
 * registered on an X desktop. Each change of registration passes through embed(), which drops or
 * rebuilds that icon. Clicks on either end in onActivate.
 */
#include "platform/linux/LinuxTrayItem.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace zelk {

LinuxTrayItem::LinuxTrayItem()
{
    m_item.onActivate = [this](QPoint at) {
        if (onActivate)
            onActivate(at);
    };
    // Only an X desktop has the older tray, and there only a tray that takes no status notifiers shows it.
    m_item.onRegistered = [this](bool registered) { embed(!registered && QGuiApplication::platformName() == u"xcb"); };
}

LinuxTrayItem::~LinuxTrayItem() = default;

void LinuxTrayItem::show(const Look& look)
{
    m_look = look;
    m_item.show(look);
    if (m_embedded) {
        m_embedded->setIcon(look.icon);
        m_embedded->setToolTip(look.status.isEmpty() ? "zelk" : "zelk: " + look.status);
    }
}

QRect LinuxTrayItem::geometry() const
{
    // Empty while there is no X tray icon.
    return m_embedded ? m_embedded->geometry() : QRect();
}

void LinuxTrayItem::embed(bool inXTray)
{
    m_embedded.reset();
    if (!inXTray)
        return;
    m_embedded = std::make_unique<QSystemTrayIcon>();
    connect(m_embedded.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The icon passes no position along, so the callback gets a null point.
        if (reason != QSystemTrayIcon::MiddleClick && onActivate)
            onActivate({});
    });
    // The new icon has no picture yet, so it takes the last look before it appears.
    show(m_look);
    m_embedded->show();
}

}  // namespace zelk
