#include "platform/linux/WaylandDialogs.h"

#include "platform/linux/WaylandRegistry.h"

#include <QGuiApplication>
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

/// The compositor's shell object, bound once.
wl_proxy* gtkShell()
{
    static wl_proxy* const shell = WaylandRegistry::bind(shellInterface, 1);
    return shell;
}

}  // namespace

bool framedByCompositor()
{
    // Qt asks for the compositor's frame wherever it offers one, and draws its own only where it doesn't.
    static const bool framed =
        QGuiApplication::platformName() != u"wayland" || WaylandRegistry::offers("zxdg_decoration_manager_v1");
    return framed;
}

void markAsDialog(QWindow* window)
{
    if (QGuiApplication::platformName() != u"wayland")
        return;
    window->create();
    wl_proxy* shell = gtkShell();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface = native ? static_cast<wl_proxy*>(native->nativeResourceForWindow("surface", window)) : nullptr;
    if (!shell || !surface)
        return;
    // One for the life of the window's surface, which ends with the window; the compositor forgets it then too.
    wl_proxy* dialog = wl_proxy_marshal_constructor(shell, getSurface, &surfaceInterface, nullptr, surface);
    wl_proxy_marshal(dialog, setModal);
}

}  // namespace zelk::WaylandDialogs
