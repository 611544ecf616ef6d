#include "platform/linux/WaylandKeymap.h"

#include <QSocketNotifier>

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace zelk {
namespace {

// Base, Shift, AltGr and both: as far as the compositors reach with the modifiers that they press for a symbol.
constexpr xkb_level_index_t levelsReached = 4;

}  // namespace

WaylandKeymap::WaylandKeymap(const QString& display)
    : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref)
{
    // Named, so that it never takes the socket that the environment may have passed on to Qt.
    if (display.isEmpty() || !m_context)
        return;
    m_display = wl_display_connect(display.toLocal8Bit().constData());
    if (!m_display)
        return;
    static constexpr wl_registry_listener listener{
        .global = announced, .global_remove = [](void*, wl_registry*, uint32_t) {}};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
    // The seat, then its keyboard, then the keyboard's layout.
    for (int trip = 0; trip < 3; ++trip) {
        if (wl_display_roundtrip(m_display) < 0) {
            disconnect();
            return;
        }
    }
    connect(new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this), &QSocketNotifier::activated,
        this, &WaylandKeymap::dispatch);
}

WaylandKeymap::~WaylandKeymap()
{
    disconnect();
}

bool WaylandKeymap::has(xkb_keysym_t symbol) const
{
    if (!m_keymap)
        return false;
    // In the first layout, which is the one in use but where the user switches.
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap.get()); key <= xkb_keymap_max_keycode(m_keymap.get());
        ++key) {
        const xkb_level_index_t levels = std::min(xkb_keymap_num_levels_for_key(m_keymap.get(), key, 0), levelsReached);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(m_keymap.get(), key, 0, level, &symbols);
            if (std::find(symbols, symbols + count, symbol) != symbols + count)
                return true;
        }
    }
    return false;
}

void WaylandKeymap::announced(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* keymap = static_cast<WaylandKeymap*>(self);
    if (keymap->m_seat || qstrcmp(interface, wl_seat_interface.name) != 0)
        return;
    static constexpr wl_seat_listener listener{
        .capabilities = capabilities, .name = [](void*, wl_seat*, const char*) {}};
    keymap->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 2));
    wl_seat_add_listener(keymap->m_seat, &listener, self);
}

void WaylandKeymap::capabilities(void* self, wl_seat* seat, uint32_t capabilities)
{
    auto* keymap = static_cast<WaylandKeymap*>(self);
    if (keymap->m_keyboard || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD))
        return;
    static constexpr wl_keyboard_listener listener{
        .keymap = WaylandKeymap::keymap,
        .enter = [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
        .leave = [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
        .key = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
        .modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
        .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
    };
    keymap->m_keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(keymap->m_keyboard, &listener, self);
}

void WaylandKeymap::keymap(void* self, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    auto* keymap = static_cast<WaylandKeymap*>(self);
    const auto closed = qScopeGuard([fd] { close(fd); });
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0)
        return;
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED)
        return;
    keymap->m_keymap.reset(xkb_keymap_new_from_buffer(keymap->m_context.get(), static_cast<const char*>(text),
        strnlen(static_cast<const char*>(text), size), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
}

void WaylandKeymap::dispatch()
{
    // The socket is readable, so this reads without waiting; it fails once the compositor has gone.
    if (wl_display_dispatch(m_display) < 0)
        disconnect();
}

void WaylandKeymap::disconnect()
{
    qDeleteAll(findChildren<QSocketNotifier*>());
    if (m_keyboard)
        wl_keyboard_destroy(std::exchange(m_keyboard, nullptr));
    if (m_seat)
        wl_seat_destroy(std::exchange(m_seat, nullptr));
    if (m_registry)
        wl_registry_destroy(std::exchange(m_registry, nullptr));
    if (m_display)
        wl_display_disconnect(std::exchange(m_display, nullptr));
    m_keymap.reset();
}

}  // namespace zelk
