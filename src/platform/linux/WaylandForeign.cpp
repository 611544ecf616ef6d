#include "platform/linux/WaylandForeign.h"

#include "platform/linux/WaylandRegistry.h"

#include "wayland/xdg-foreign-unstable-v2-client.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace zelk {
namespace {

struct Exporter {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    zxdg_exporter_v2* exporter = nullptr;
};

/// Bound once, on a queue of our own on which the handles come back.
const Exporter& exporter()
{
    static const Exporter found = [] {
        Exporter bound;
        bound.display = WaylandRegistry::display();
        if (!bound.display)
            return bound;
        bound.queue = wl_display_create_queue(bound.display);
        bound.exporter =
            reinterpret_cast<zxdg_exporter_v2*>(WaylandRegistry::bind(zxdg_exporter_v2_interface, 1, bound.queue));
        return bound;
    }();
    return found;
}

}  // namespace

ExportedWindow::ExportedWindow(QWindow* window)
{
    const Exporter& bound = exporter();
    auto* surface = window && bound.exporter
        ? static_cast<wl_surface*>(
              QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window))
        : nullptr;
    if (!surface)
        return;
    m_exported = zxdg_exporter_v2_export_toplevel(bound.exporter, surface);
    static const zxdg_exported_v2_listener listener{
        .handle = [](void* data, zxdg_exported_v2*,
                      const char* handle) { *static_cast<QString*>(data) = QString::fromUtf8(handle); },
    };
    zxdg_exported_v2_add_listener(m_exported, &listener, &m_handle);
    // The compositor answers at once; the wait is one round trip.
    wl_display_roundtrip_queue(bound.display, bound.queue);
}

ExportedWindow::~ExportedWindow()
{
    if (m_exported)
        zxdg_exported_v2_destroy(m_exported);
}

}  // namespace zelk
