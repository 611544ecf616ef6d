#include "platform/linux/WaylandPlacement.h"

#include "platform/linux/WaylandRegistry.h"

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

/// KDE's shell object, bound once.
const Shell& plasmaShell()
{
    static const Shell found = [] {
        Shell shell;
        shell.shell = reinterpret_cast<org_kde_plasma_shell*>(
            WaylandRegistry::bind(org_kde_plasma_shell_interface, switcherVersion, nullptr, &shell.version));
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
