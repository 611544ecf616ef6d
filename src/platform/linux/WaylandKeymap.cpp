/*
 * Tells whether the compositor's keyboard layout holds a symbol. The round trips in the
 * constructor walk a chain of callbacks: announced() binds the seat, capabilities() takes its
 * keyboard, and keymap() compiles the text that the keyboard sends. From then on listen() brings a
 * changed layout to the same keymap(), so has() answers from the latest. A seat without a keyboard
 * is no failure: m_keymap stays null and has() says false.
 */
#include "platform/linux/WaylandKeymap.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace zelk {
namespace {

// Base, Shift, AltGr and both: as far as the compositors reach with the modifiers that they press for a symbol.
constexpr xkb_level_index_t levelsReached = 4;

}  // namespace

WaylandKeymap::WaylandKeymap(const QString& display)
    : m_wayland(display, announced, this)
    , m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref)
{
    // The seat, then its keyboard, then the keyboard's layout.
    for (int trip = 0; trip < 3; ++trip) {
        if (!m_context || !m_wayland.roundtrip()) {
            disconnect();
            return;
        }
    }
    m_wayland.listen([this] { disconnect(); });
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
        // A key with eight levels is read at 0 to 3 and one with two at 0 and 1; a key without
        // symbols has no levels and is passed over.
        const xkb_level_index_t levels = std::min(xkb_keymap_num_levels_for_key(m_keymap.get(), key, 0), levelsReached);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(m_keymap.get(), key, 0, level, &symbols);
            // A level may yield several symbols at once, and a match with one of them is enough; a
            // count of 0 makes the range empty.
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
    // Bound at version 2, the seat may also send its name, so that event needs a handler even
    // though it does nothing.
    static constexpr wl_seat_listener listener{
        .capabilities = capabilities, .name = [](void*, wl_seat*, const char*) {}};
    keymap->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 2));
    wl_seat_add_listener(keymap->m_seat, &listener, self);
}

void WaylandKeymap::capabilities(void* self, wl_seat* seat, uint32_t capabilities)
{
    auto* keymap = static_cast<WaylandKeymap*>(self);
    // Capabilities come again when devices change; the keyboard first taken is kept.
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
    // The descriptor is ours once received, so the guard closes it on the early returns too.
    const auto closed = qScopeGuard([fd] { close(fd); });
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0)
        return;
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED)
        return;
    // The size counts the closing zero byte, which strnlen leaves out: for the text "abc" the size
    // is 4 and the length 3. Text that doesn't compile gives null, which replaces the earlier
    // keymap and makes has() say false.
    keymap->m_keymap.reset(xkb_keymap_new_from_buffer(keymap->m_context.get(), static_cast<const char*>(text),
        strnlen(static_cast<const char*>(text), size), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
}

void WaylandKeymap::disconnect()
{
    if (m_keyboard)
        wl_keyboard_destroy(std::exchange(m_keyboard, nullptr));
    if (m_seat)
        wl_seat_destroy(std::exchange(m_seat, nullptr));
    m_wayland.close();
    // Kept, it would have has() go on answering from the layout of a compositor that has gone.
    m_keymap.reset();
}

}  // namespace zelk
