/*
 * Asks the compositor for a handle to a window's surface and keeps it as text. One exporter is
 * bound on first use and shared by the exported windows. The constructor exports the surface,
 * points the listener at m_handle and waits on the exporter's queue, so that a handle sent in
 * answer is in place when it returns. The destructor ends the export through the protocol version
 * that made it.
 */
#include "platform/linux/WaylandForeign.h"

#include "platform/linux/WaylandRegistry.h"

#include "wayland/xdg-foreign-unstable-v1-client.h"
#include "wayland/xdg-foreign-unstable-v2-client.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace zelk {
namespace {

/// Of the two versions, the later where the compositor offers it. GNOME 43 offers only the first, whose handles the
/// portals take just the same.
struct Exporter {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    zxdg_exporter_v2* v2 = nullptr;
    zxdg_exporter_v1* v1 = nullptr;
};

/// Bound once, on a queue of our own on which the handles come back.
const Exporter& exporter()
{
    // What the first call finds stands for the whole process, nulls included: without a display,
    // or with neither protocol offered, later windows get no handle either.
    static const Exporter found = [] {
        Exporter bound;
        bound.display = WaylandRegistry::display();
        if (!bound.display)
            return bound;
        // A round trip on this queue runs the handlers of the objects on it, so waiting for a
        // handle doesn't run those of the default queue in the middle of a constructor.
        bound.queue = wl_display_create_queue(bound.display);
        bound.v2 =
            reinterpret_cast<zxdg_exporter_v2*>(WaylandRegistry::bind(zxdg_exporter_v2_interface, 1, bound.queue));
        if (!bound.v2)
            bound.v1 =
                reinterpret_cast<zxdg_exporter_v1*>(WaylandRegistry::bind(zxdg_exporter_v1_interface, 1, bound.queue));
        return bound;
    }();
    return found;
}

void heard(void* data, const char* handle)
{
    *static_cast<QString*>(data) = QString::fromUtf8(handle);
}

}  // namespace

ExportedWindow::ExportedWindow(QWindow* window)
{
    const Exporter& bound = exporter();
    auto* surface = window && (bound.v2 || bound.v1)
        ? static_cast<wl_surface*>(
              QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window))
        : nullptr;
    if (!surface)
        return;
    if (bound.v2) {
        static const zxdg_exported_v2_listener listener{
            .handle = [](void* data, zxdg_exported_v2*, const char* handle) { heard(data, handle); },
        };
        auto* exported = zxdg_exporter_v2_export_toplevel(bound.v2, surface);
        // The listener writes into m_handle by its address, which holds because the class can't be
        // copied.
        zxdg_exported_v2_add_listener(exported, &listener, &m_handle);
        m_exported = reinterpret_cast<wl_proxy*>(exported);
        m_version = 2;
    } else {
        static const zxdg_exported_v1_listener listener{
            .handle = [](void* data, zxdg_exported_v1*, const char* handle) { heard(data, handle); },
        };
        auto* exported = zxdg_exporter_v1_export(bound.v1, surface);
        zxdg_exported_v1_add_listener(exported, &listener, &m_handle);
        m_exported = reinterpret_cast<wl_proxy*>(exported);
        m_version = 1;
    }
    // The compositor answers at once; the wait is one round trip.
    wl_display_roundtrip_queue(bound.display, bound.queue);
}

ExportedWindow::~ExportedWindow()
{
    // Version 0 means that nothing was exported, and neither branch runs.
    if (m_version == 2)
        zxdg_exported_v2_destroy(reinterpret_cast<zxdg_exported_v2*>(m_exported));
    else if (m_version == 1)
        zxdg_exported_v1_destroy(reinterpret_cast<zxdg_exported_v1*>(m_exported));
}

}  // namespace zelk
