// Time away as a Wayland compositor tells of it, through its idle notifications, on a connection of our own.
#pragma once

#include "core/Clock.h"
#include "platform/linux/WaylandConnection.h"

#include <QObject>

#include <chrono>
#include <optional>

struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

namespace zelk {

class WaylandIdle final : public QObject {
public:
    /// How long without input before the compositor tells; the time away is counted from that much before.
    static constexpr Duration notice = std::chrono::seconds(5);

    /// `display` names the compositor's socket; with none there is no compositor to ask.
    explicit WaylandIdle(const QString& display);
    ~WaylandIdle() override;

    /// None without a compositor that offers the notifications, or once it has gone.
    std::optional<Duration> idleTime() const;

private:
    static void announced(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void idled(void* self, ext_idle_notification_v1*);
    static void resumed(void* self, ext_idle_notification_v1*);
    void disconnect();

    WaylandConnection m_wayland;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    ext_idle_notification_v1* m_notification = nullptr;
    std::optional<std::chrono::steady_clock::time_point> m_idleSince;
};

}  // namespace zelk
