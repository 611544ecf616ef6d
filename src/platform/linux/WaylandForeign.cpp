#include "platform/linux/WaylandForeign.h"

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
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        bound.display = native && QGuiApplication::platformName() == u"wayland"
            ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
            : nullptr;
        if (!bound.display)
            return bound;
        bound.queue = wl_display_create_queue(bound.display);
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(bound.display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), bound.queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        static const wl_registry_listener listener{
            .global =
                [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
                    if (std::string_view(interface) == zxdg_exporter_v2_interface.name)
                        static_cast<Exporter*>(data)->exporter = static_cast<zxdg_exporter_v2*>(
                            wl_registry_bind(registry, name, &zxdg_exporter_v2_interface, 1));
                },
            .global_remove = [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, &bound);
        wl_display_roundtrip_queue(bound.display, bound.queue);
        wl_registry_destroy(registry);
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
