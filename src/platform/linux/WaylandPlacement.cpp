#include "platform/linux/WaylandPlacement.h"

#include "wayland/plasma-shell-client.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace zelk::WaylandPlacement {
namespace {

constexpr uint32_t switcherVersion = 5;

struct Shell {
    org_kde_plasma_shell* shell = nullptr;
    uint32_t version = 0;
};

/// KDE's shell object, bound once on a queue of our own and then handed to Qt's, which drops its events.
const Shell& plasmaShell()
{
    static const Shell found = [] {
        Shell shell;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display = native && QGuiApplication::platformName() == u"wayland"
            ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
            : nullptr;
        if (!display)
            return shell;
        wl_event_queue* queue = wl_display_create_queue(display);
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        static const wl_registry_listener listener{
            .global =
                [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
                    if (std::string_view(interface) != org_kde_plasma_shell_interface.name)
                        return;
                    auto* shell = static_cast<Shell*>(data);
                    shell->version = std::min(version, switcherVersion);
                    shell->shell = static_cast<org_kde_plasma_shell*>(
                        wl_registry_bind(registry, name, &org_kde_plasma_shell_interface, shell->version));
                },
            .global_remove = [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, &shell);
        wl_display_roundtrip_queue(display, queue);
        wl_registry_destroy(registry);
        if (shell.shell)
            wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shell.shell), nullptr);
        wl_event_queue_destroy(queue);
        return shell;
    }();
    return found;
}

/// What a window asked for, told again to each surface that Qt gives it: a hidden window loses its surface.
class Wishes final : public QObject {
public:
    explicit Wishes(QWindow* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    static Wishes& of(QWindow* window)
    {
        auto* wishes = window->findChild<Wishes*>(QString(), Qt::FindDirectChildrenOnly);
        return wishes ? *wishes : *new Wishes(window);
    }

    bool skipTaskBar = false;
    std::optional<QPoint> position;

    /// Before its first picture, which is when KDE's compositor places and lists a window.
    void apply()
    {
        auto* surface = static_cast<wl_surface*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", m_window));
        if (!surface)
            return;
        if (surface != m_surface) {
            // The old one went with its surface; the compositor forgets it then too.
            m_surface = surface;
            m_plasma = org_kde_plasma_shell_get_surface(plasmaShell().shell, surface);
        }
        if (skipTaskBar) {
            org_kde_plasma_surface_set_skip_taskbar(m_plasma, 1);
            if (plasmaShell().version >= switcherVersion)
                org_kde_plasma_surface_set_skip_switcher(m_plasma, 1);
        }
        if (position)
            org_kde_plasma_surface_set_position(m_plasma, position->x(), position->y());
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window->isExposed())
            apply();
        if (event->type() == QEvent::Hide && m_plasma) {
            org_kde_plasma_surface_destroy(std::exchange(m_plasma, nullptr));
            m_surface = nullptr;
        }
        return false;
    }

    QWindow* m_window;
    wl_surface* m_surface = nullptr;
    org_kde_plasma_surface* m_plasma = nullptr;
};

}  // namespace

bool available()
{
    return plasmaShell().shell != nullptr;
}

void keepOutOfTaskBar(QWindow* window)
{
    if (!available())
        return;
    Wishes& wishes = Wishes::of(window);
    wishes.skipTaskBar = true;
    wishes.apply();
}

void place(QWindow* window, QPoint topLeft)
{
    if (!available())
        return;
    Wishes& wishes = Wishes::of(window);
    wishes.position = topLeft;
    wishes.apply();
}

}  // namespace zelk::WaylandPlacement
