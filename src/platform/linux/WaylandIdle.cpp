/*
 * Turns the compositor's idle and resumed events into a length of time. The constructor binds a
 * seat and the notifier during one round trip, asks for a notification on that seat and then
 * listens. The events set and clear m_idleSince, from which idleTime() counts at the moment it is
 * asked. Losing the compositor, or missing either object, ends in disconnect(), after which
 * idleTime() gives none.
 */
#include "platform/linux/WaylandIdle.h"

#include "wayland/ext-idle-notify-v1-client.h"

#include <wayland-client.h>

namespace zelk {

WaylandIdle::WaylandIdle(const QString& display)
    : m_wayland(display, announced, this)
{
    // announced() runs inside this round trip, not while m_wayland is being built, so the pointers
    // that it fills already have their initial nulls.
    if (!m_wayland.roundtrip() || !m_seat || !m_notifier) {
        disconnect();
        return;
    }
    static constexpr ext_idle_notification_v1_listener heard{.idled = idled, .resumed = resumed};
    m_notification = ext_idle_notifier_v1_get_idle_notification(m_notifier, notice.count(), m_seat);
    ext_idle_notification_v1_add_listener(m_notification, &heard, this);
    m_wayland.listen([this] { disconnect(); });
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
    // Told at 12:00:05 with a notice of 5 s, this stores 12:00:00; asked at 12:00:07, idleTime()
    // gives 7 s. Until the notice is up it gives 0.
    static_cast<WaylandIdle*>(self)->m_idleSince = std::chrono::steady_clock::now() - notice;
}

void WaylandIdle::resumed(void* self, ext_idle_notification_v1*)
{
    static_cast<WaylandIdle*>(self)->m_idleSince.reset();
}

void WaylandIdle::disconnect()
{
    // The objects go before the connection that they live on; the nulls left behind let the
    // destructor run this again.
    if (m_notification)
        ext_idle_notification_v1_destroy(std::exchange(m_notification, nullptr));
    if (m_notifier)
        ext_idle_notifier_v1_destroy(std::exchange(m_notifier, nullptr));
    if (m_seat)
        wl_seat_destroy(std::exchange(m_seat, nullptr));
    m_wayland.close();
    m_idleSince.reset();
}

}  // namespace zelk
