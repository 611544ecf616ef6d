// A connection of our own to a Wayland compositor, beside Qt's, for what Qt doesn't ask of it.
#pragma once

#include <QObject>

#include <functional>

struct wl_display;
struct wl_registry;

namespace zelk {

class WaylandConnection final : public QObject {
public:
    using Announced = void (*)(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);

    /// `display` names the compositor's socket, so that it never takes the one that the environment may have passed
    /// on to Qt. Each of the compositor's globals is told to `announced`, with `data`, once it is read.
    WaylandConnection(const QString& display, Announced announced, void* data);
    ~WaylandConnection() override;

    /// Null when there is no compositor, or once it has gone.
    wl_display* display() const { return m_display; }
    /// Waits until the compositor has answered all that was asked; false once it has gone.
    bool roundtrip();
    /// Reads what the compositor sends, as it comes. When it has gone, `lost` lets go of what was bound on the
    /// connection, and closes it.
    void listen(std::function<void()> lost);
    /// Lets go of the registry and the connection; whatever was bound on them must be let go of first.
    void close();

private:
    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    Announced m_announced;
    void* m_data;
};

}  // namespace zelk
