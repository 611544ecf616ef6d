#include "platform/linux/WaylandPlacement.h"

#include "platform/linux/WaylandRegistry.h"

#include "wayland/kde-output-device-v2-client.h"
#include "wayland/plasma-shell-client.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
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

/// What KDE's compositor tells of one of its screens: where it lies among the others, in points, and its scale.
struct Output {
    QPoint position;
    double scale = 1;
};

/// Not Qt's screens, whose scale is a whole number, nor screens of our own, which the compositor would then name in
/// the events of Qt's windows. Bound once, on a queue of our own, and told again of what changed at each look: the
/// compositor forgets nothing that a client lets go of here.
const std::vector<Output>& outputs()
{
    struct Bound {
        wl_display* display = nullptr;
        wl_event_queue* queue = nullptr;
        std::vector<Output> told;
    };
    static Bound bound = [] {
        Bound found;
        found.display = WaylandRegistry::display();
        if (!found.display)
            return found;
        found.queue = wl_display_create_queue(found.display);
        const std::vector<wl_proxy*> devices = WaylandRegistry::bindAll(kde_output_device_v2_interface, 1, found.queue);
        found.told.resize(devices.size());
        static const kde_output_device_v2_listener listener{
            .geometry = [](void* data, kde_output_device_v2*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                            const char*, const char*, int32_t) { static_cast<Output*>(data)->position = {x, y}; },
            .current_mode = [](void*, kde_output_device_v2*, kde_output_device_mode_v2*) {},
            // Its modes go unheard.
            .mode = [](void*, kde_output_device_v2*, kde_output_device_mode_v2*) {},
            .done = [](void*, kde_output_device_v2*) {},
            .scale = [](void* data, kde_output_device_v2*,
                         wl_fixed_t factor) { static_cast<Output*>(data)->scale = wl_fixed_to_double(factor); },
            .edid = [](void*, kde_output_device_v2*, const char*) {},
            .enabled = [](void*, kde_output_device_v2*, int32_t) {},
            .uuid = [](void*, kde_output_device_v2*, const char*) {},
            .serial_number = [](void*, kde_output_device_v2*, const char*) {},
            .eisa_id = [](void*, kde_output_device_v2*, const char*) {},
            .capabilities = [](void*, kde_output_device_v2*, uint32_t) {},
            .overscan = [](void*, kde_output_device_v2*, uint32_t) {},
            .vrr_policy = [](void*, kde_output_device_v2*, uint32_t) {},
            .rgb_range = [](void*, kde_output_device_v2*, uint32_t) {},
            .name = [](void*, kde_output_device_v2*, const char*) {},
        };
        for (size_t index = 0; index < devices.size(); ++index)
            kde_output_device_v2_add_listener(
                reinterpret_cast<kde_output_device_v2*>(devices[index]), &listener, &found.told[index]);
        return found;
    }();
    if (bound.queue)
        wl_display_roundtrip_queue(bound.display, bound.queue);
    return bound.told;
}

}  // namespace

QPoint fromPixels(QPoint pixels)
{
    // Each screen starts where it lies among the others, in points, and goes on from there in its own pixels.
    for (const Output& output : outputs()) {
        const QScreen* screen = QGuiApplication::screenAt(output.position);
        if (screen && output.scale > 0 && QRect(output.position, screen->size() * output.scale).contains(pixels))
            return output.position + (QPointF(pixels - output.position) / output.scale).toPoint();
    }
    return pixels;
}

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
