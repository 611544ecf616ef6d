#include "platform/linux/WaylandIdle.h"

#include "wayland/ext-idle-notify-v1-client.h"

#include <QSocketNotifier>

#include <wayland-client.h>

namespace zelk {

WaylandIdle::WaylandIdle(const QString& display)
{
    // Named, so that it never takes the socket that the environment may have passed on to Qt.
    if (display.isEmpty())
        return;
    m_display = wl_display_connect(display.toLocal8Bit().constData());
    if (!m_display)
        return;
    static constexpr wl_registry_listener listener{
        .global = announced, .global_remove = [](void*, wl_registry*, uint32_t) {}};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
    if (wl_display_roundtrip(m_display) < 0 || !m_seat || !m_notifier) {
        disconnect();
        return;
    }

    static constexpr ext_idle_notification_v1_listener heard{.idled = idled, .resumed = resumed};
    m_notification = ext_idle_notifier_v1_get_idle_notification(m_notifier, notice.count(), m_seat);
    ext_idle_notification_v1_add_listener(m_notification, &heard, this);
    wl_display_flush(m_display);
    connect(new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this), &QSocketNotifier::activated,
        this, &WaylandIdle::dispatch);
}

WaylandIdle::~WaylandIdle()
{
    disconnect();
}

std::optional<Duration> WaylandIdle::idleTime() const
{
    if (!m_notification)
        return std::nullopt;
    if (!m_idleSince)
        return Duration(0);
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - *m_idleSince);
}

void WaylandIdle::announced(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* idle = static_cast<WaylandIdle*>(self);
    if (!idle->m_seat && qstrcmp(interface, wl_seat_interface.name) == 0)
        idle->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (!idle->m_notifier && qstrcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        idle->m_notifier =
            static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
}

void WaylandIdle::idled(void* self, ext_idle_notification_v1*)
{
    static_cast<WaylandIdle*>(self)->m_idleSince = std::chrono::steady_clock::now() - notice;
}

void WaylandIdle::resumed(void* self, ext_idle_notification_v1*)
{
    static_cast<WaylandIdle*>(self)->m_idleSince.reset();
}

void WaylandIdle::dispatch()
{
    // The socket is readable, so this reads without waiting; it fails once the compositor has gone.
    if (wl_display_dispatch(m_display) < 0)
        disconnect();
}

void WaylandIdle::disconnect()
{
    qDeleteAll(findChildren<QSocketNotifier*>());
    if (m_notification)
        ext_idle_notification_v1_destroy(std::exchange(m_notification, nullptr));
    if (m_notifier)
        ext_idle_notifier_v1_destroy(std::exchange(m_notifier, nullptr));
    if (m_seat)
        wl_seat_destroy(std::exchange(m_seat, nullptr));
    if (m_registry)
        wl_registry_destroy(std::exchange(m_registry, nullptr));
    if (m_display)
        wl_display_disconnect(std::exchange(m_display, nullptr));
    m_idleSince.reset();
}

}  // namespace zelk
