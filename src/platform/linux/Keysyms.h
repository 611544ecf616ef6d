// The key symbols that type a user-perceived character, whatever the layout.
#pragma once

#include <QList>
#include <QString>

#include <xkbcommon/xkbcommon.h>

namespace zelk {

/// One symbol a code point: its named one where there is one, else its Unicode symbol. A line break is Return.
inline QList<xkb_keysym_t> keysymsOf(const QString& character)
{
    if (character == u"\n" || character == u"\r\n")
        return {XKB_KEY_Return};
    QList<xkb_keysym_t> symbols;
    for (const char32_t point : character.toUcs4()) {
        if (const xkb_keysym_t symbol = xkb_utf32_to_keysym(point); symbol != XKB_KEY_NoSymbol && point != 0)
            symbols.append(symbol);
    }
    return symbols;
}

}  // namespace zelk
