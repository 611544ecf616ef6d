// The X keyboard as it is this moment: which key gives which symbol, and what would change its meaning.
#pragma once

#include <QList>

#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>

namespace zelk {

class XKeymap {
public:
    struct Key {
        uint8_t code;
        bool shifted = false;
    };

    /// Whether the server can tell its layout and take our key presses.
    static bool supported();
    /// Gives a key one symbol, with Shift and without; `XKB_KEY_NoSymbol` makes it unused again.
    static void bind(uint8_t code, xkb_keysym_t symbol);

    XKeymap();

    std::optional<Key> find(xkb_keysym_t symbol) const;
    std::optional<uint8_t> unusedKey() const;
    /// Presses and releases a key, unaffected by the modifiers that are held or locked.
    void strike(Key key) const;

private:
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> m_keymap{nullptr, &xkb_keymap_unref};
    uint8_t m_layout = 0;
    uint8_t m_locked = 0;
    uint8_t m_shiftKey = 0;
};

}  // namespace zelk
