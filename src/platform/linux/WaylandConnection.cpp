/*
 * Opens a connection and feeds its events into Qt's event loop. The constructor connects and asks
 * for the registry, but the globals reach the owner's callback when roundtrip() first dispatches
 * them. The owner then binds what it needs and calls listen(), after which a socket notifier does
 * the dispatching. A failed connection leaves m_display null, which the other methods check before
 * they use it.
 */
#include "platform/linux/WaylandConnection.h"

#include <QSocketNotifier>

#include <wayland-client.h>

namespace zelk {

WaylandConnection::WaylandConnection(const QString& display, Announced announced, void* data)
    : m_announced(announced)
    , m_data(data)
{
    if (display.isEmpty())
        return;
    m_display = wl_display_connect(display.toLocal8Bit().constData());
    if (!m_display)
        return;
    static constexpr wl_registry_listener listener{
        .global =
            [](void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
                const auto* connection = static_cast<WaylandConnection*>(self);
                connection->m_announced(connection->m_data, registry, name, interface, version);
            },
        .global_remove = [](void*, wl_registry*, uint32_t) {},
    };
    m_registry = wl_display_get_registry(m_display);
    // The listener is static because the library keeps the pointer to it, not a copy.
    wl_registry_add_listener(m_registry, &listener, this);
}

WaylandConnection::~WaylandConnection()
{
    close();
}

bool WaylandConnection::roundtrip()
{
    return m_display && wl_display_roundtrip(m_display) >= 0;
}

void WaylandConnection::listen(std::function<void()> lost)
{
    if (!m_display)
        return;
    // Sends what the owner asked for since the last round trip; the notifier wakes for reading, so
    // a request left in the buffer could wait with no answer coming.
    wl_display_flush(m_display);
    connect(new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this), &QSocketNotifier::activated,
        this, [this, lost = std::move(lost)] {
            // The socket is readable, so this reads without waiting; it fails once the compositor has gone.
            if (wl_display_dispatch(m_display) < 0)
                lost();
        });
}

void WaylandConnection::close()
{
    // Later, since it may be the one whose news of a lost compositor is being heard.
    for (QSocketNotifier* notifier : findChildren<QSocketNotifier*>()) {
        // Silenced at once, as the descriptor that it watches is closed below.
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    if (m_registry)
        wl_registry_destroy(std::exchange(m_registry, nullptr));
    if (m_display)
        wl_display_disconnect(std::exchange(m_display, nullptr));
}

}  // namespace zelk
