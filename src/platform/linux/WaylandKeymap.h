// The keyboard layout that a Wayland compositor gives its clients, on a connection of our own.
#pragma once

#include "platform/linux/WaylandConnection.h"

#include <QObject>

#include <xkbcommon/xkbcommon.h>

#include <memory>

struct wl_keyboard;
struct wl_seat;

namespace zelk {

/// Kept current: the compositor sends the layout again whenever the user changes it.
class WaylandKeymap final : public QObject {
public:
    /// `display` names the compositor's socket.
    explicit WaylandKeymap(const QString& display);
    ~WaylandKeymap() override;

    /// Whether the compositor has told its layout.
    bool known() const { return m_keymap != nullptr; }
    /// Whether a key of the layout gives the symbol; false while it is not known.
    bool has(xkb_keysym_t symbol) const;

private:
    static void announced(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void capabilities(void* self, wl_seat* seat, uint32_t capabilities);
    static void keymap(void* self, wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size);
    void disconnect();

    WaylandConnection m_wayland;
    wl_seat* m_seat = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> m_context{nullptr, &xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> m_keymap{nullptr, &xkb_keymap_unref};
};

}  // namespace zelk
