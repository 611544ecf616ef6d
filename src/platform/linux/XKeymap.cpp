#include "platform/linux/XKeymap.h"

#include "platform/linux/X11.h"

#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-x11.h>

// The header is C, and has a field named "explicit".
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#pragma clang diagnostic pop

namespace zelk {
namespace {

constexpr xkb_keycode_t firstKey = 9;
constexpr xkb_keycode_t lastKey = 255;

void send(uint8_t event, uint8_t code)
{
    xcb_test_fake_input(X11::connection(), event, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

/// The keys of all eight modifiers, Shift's first; 0 fills the gaps.
QList<uint8_t> modifierKeys()
{
    const auto mapping = X11::ask(xcb_get_modifier_mapping, xcb_get_modifier_mapping_reply);
    if (!mapping)
        return {};
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    return {codes, codes + xcb_get_modifier_mapping_keycodes_length(mapping.get())};
}

// They are not pressed again afterwards: one that the user let go of meanwhile would be stuck.
void releaseHeld(const QList<uint8_t>& keys)
{
    const auto down = X11::ask(xcb_query_keymap, xcb_query_keymap_reply);
    for (const uint8_t code : keys) {
        if (down && code != 0 && (down->keys[code / 8] >> (code % 8) & 1))
            send(XCB_KEY_RELEASE, code);
    }
}

void lockModifiers(uint8_t which, uint8_t locked)
{
    xcb_xkb_latch_lock_state(X11::connection(), XCB_XKB_ID_USE_CORE_KBD, which, locked, false, 0, 0, false, 0);
}

}  // namespace

bool XKeymap::supported()
{
    const auto has = [](xcb_extension_t* extension) {
        const auto* data = xcb_get_extension_data(X11::connection(), extension);
        return data && data->present;
    };
    return has(&xcb_test_id) && has(&xcb_xkb_id);
}

void XKeymap::bind(uint8_t code, xkb_keysym_t symbol)
{
    const std::array<xcb_keysym_t, 2> symbols{symbol, symbol};
    xcb_change_keyboard_mapping(X11::connection(), 1, code, symbols.size(), symbols.data());
    xcb_flush(X11::connection());
}

XKeymap::XKeymap()
{
    const QList<uint8_t> modifiers = modifierKeys();
    m_shiftKey = modifiers.value(0);
    releaseHeld(modifiers);
    // The server reports the layout of the keyboard used last. An idle release makes that the one we type on.
    if (m_shiftKey != 0)
        send(XCB_KEY_RELEASE, m_shiftKey);

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    m_keymap.reset(xkb_x11_keymap_new_from_device(context, X11::connection(),
        xkb_x11_get_core_keyboard_device_id(X11::connection()), XKB_KEYMAP_COMPILE_NO_FLAGS));
    xkb_context_unref(context);

    if (const auto state = X11::ask(xcb_xkb_get_state, xcb_xkb_get_state_reply, XCB_XKB_ID_USE_CORE_KBD)) {
        m_layout = state->group;
        m_locked = state->lockedMods;
    }
}

std::optional<XKeymap::Key> XKeymap::find(xkb_keysym_t symbol) const
{
    if (!m_keymap)
        return std::nullopt;
    const std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(m_keymap.get()), &xkb_state_unref);
    // Keys past these are extras, such as the number pad's brackets, which many applications do not take as text.
    constexpr xkb_keycode_t lastOrdinaryKey = 135;
    for (const auto& [from, to] : {std::pair(firstKey, lastOrdinaryKey), std::pair(lastOrdinaryKey + 1, lastKey)}) {
        for (const bool shifted : {false, true}) {
            xkb_state_update_mask(state.get(), shifted ? XCB_MOD_MASK_SHIFT : 0, 0, 0, 0, 0, m_layout);
            for (xkb_keycode_t code = from; code <= to; ++code) {
                if (xkb_state_key_get_one_sym(state.get(), code) == symbol && (!shifted || m_shiftKey != 0))
                    return Key{uint8_t(code), shifted};
            }
        }
    }
    return std::nullopt;
}

std::optional<uint8_t> XKeymap::unusedKey() const
{
    for (xkb_keycode_t code = lastKey; m_keymap && code >= firstKey; --code) {
        if (xkb_keymap_num_layouts_for_key(m_keymap.get(), code) == 0)
            return uint8_t(code);
    }
    return std::nullopt;
}

void XKeymap::strike(Key key) const
{
    const uint8_t inTheWay = m_locked & ~XCB_MOD_MASK_2;  // Num Lock changes no key that we use
    if (inTheWay)
        lockModifiers(inTheWay, 0);
    if (key.shifted)
        send(XCB_KEY_PRESS, m_shiftKey);
    send(XCB_KEY_PRESS, key.code);
    send(XCB_KEY_RELEASE, key.code);
    if (key.shifted)
        send(XCB_KEY_RELEASE, m_shiftKey);
    if (inTheWay)
        lockModifiers(inTheWay, inTheWay);
}

}  // namespace zelk
