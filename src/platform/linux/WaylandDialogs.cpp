#include "platform/linux/WaylandDialogs.h"

#include <QGuiApplication>
#include <QSet>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace zelk::WaylandDialogs {
namespace {

// The part of the GTK shell's protocol that is used here, at its first version.
extern const wl_interface surfaceInterface;

const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* surfaceTypes[] = {&surfaceInterface, &wl_surface_interface};

const wl_message shellRequests[] = {
    {"get_gtk_surface", "no", surfaceTypes}, {"set_startup_id", "?s", noTypes}, {"system_bell", "?o", surfaceTypes}};
const wl_message shellEvents[] = {{"capabilities", "u", noTypes}};
const wl_interface shellInterface = {"gtk_shell1", 1, 3, shellRequests, 1, shellEvents};

const wl_message surfaceRequests[] = {{"set_dbus_properties", "?s?s?s?s?s?s", noTypes}, {"set_modal", "", noTypes},
    {"unset_modal", "", noTypes}, {"present", "u", noTypes}};
const wl_message surfaceEvents[] = {{"configure", "a", noTypes}};
const wl_interface surfaceInterface = {"gtk_surface1", 1, 4, surfaceRequests, 1, surfaceEvents};

constexpr uint32_t getSurface = 0;
constexpr uint32_t setModal = 1;

void* resource(const char* name, QWindow* window = nullptr)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return !native ? nullptr
        : window   ? native->nativeResourceForWindow(name, window)
                   : native->nativeResourceForIntegration(name);
}

/// The compositor's shell object, bound once on a queue of our own and then handed to Qt's, which drops its events.
wl_proxy* gtkShell()
{
    static wl_proxy* const shell = []() -> wl_proxy* {
        auto* display = static_cast<wl_display*>(resource("wl_display"));
        if (!display)
            return nullptr;
        wl_event_queue* queue = wl_display_create_queue(display);
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);

        struct Found {
            wl_registry* registry;
            wl_proxy* shell = nullptr;
        } found{registry};
        static const wl_registry_listener listener{
            .global =
                [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
                    if (std::string_view(interface) == shellInterface.name)
                        static_cast<Found*>(data)->shell =
                            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &shellInterface, 1));
                },
            .global_remove = [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, &found);
        wl_display_roundtrip_queue(display, queue);
        wl_registry_destroy(registry);
        if (found.shell)
            wl_proxy_set_queue(found.shell, nullptr);
        wl_event_queue_destroy(queue);
        return found.shell;
    }();
    return shell;
}

/// The names of the compositor's globals, read once on a queue of our own.
const QSet<QByteArray>& globals()
{
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> names;
        auto* display = static_cast<wl_display*>(resource("wl_display"));
        if (!display)
            return names;
        wl_event_queue* queue = wl_display_create_queue(display);
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        static const wl_registry_listener listener{
            .global = [](void* data, wl_registry*, uint32_t, const char* interface,
                          uint32_t) { static_cast<QSet<QByteArray>*>(data)->insert(interface); },
            .global_remove = [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, &names);
        wl_display_roundtrip_queue(display, queue);
        wl_registry_destroy(registry);
        wl_event_queue_destroy(queue);
        return names;
    }();
    return names;
}

}  // namespace

bool framedByCompositor()
{
    // Qt asks for the compositor's frame wherever it offers one, and draws its own only where it doesn't.
    return QGuiApplication::platformName() != u"wayland" || globals().contains("zxdg_decoration_manager_v1");
}

void markAsDialog(QWindow* window)
{
    if (QGuiApplication::platformName() != u"wayland")
        return;
    window->create();
    wl_proxy* shell = gtkShell();
    auto* surface = static_cast<wl_proxy*>(resource("surface", window));
    if (!shell || !surface)
        return;
    // One for the life of the window's surface, which ends with the window; the compositor forgets it then too.
    wl_proxy* dialog = wl_proxy_marshal_constructor(shell, getSurface, &surfaceInterface, nullptr, surface);
    wl_proxy_marshal(dialog, setModal);
}

}  // namespace zelk::WaylandDialogs
