// The application's colours: inks for text, named tints, and the fills of its surfaces.
#pragma once

#include "kit/style/Color.h"

namespace zelk {

namespace Ink {
/// The text colour at full strength, which the others are shades of.
inline constexpr Color full = Color::dynamic(Color::grey(0), Color::grey(1));
inline constexpr Color primary = full.opacity(0.88);
// The lesser two are as faint as they can be and still read at 4.5 : 1 on every surface that they are written on
// (the table in tests/kit/ContrastTest.cpp), and stay apart: a dark window's washes and selection are light, so it
// needs them stronger.
inline constexpr Color secondary = Color::dynamic(full.opacity(0.66), full.opacity(0.76));
/// Captions and placeholders.
inline constexpr Color tertiary = Color::dynamic(full.opacity(0.58), full.opacity(0.67));
/// What can't be used now, which alone may read fainter.
inline constexpr Color disabled = Color::dynamic(full.opacity(0.46), full.opacity(0.52));
/// Not for text: strokes and pressed fills.
inline constexpr Color quaternary = full.opacity(0.12);
}  // namespace Ink

namespace Tint {
inline constexpr Color red = Color::dynamic(Color::hex(0xE5342A), Color::hex(0xFF5A50));
inline constexpr Color orange = Color::dynamic(Color::hex(0xE8800A), Color::hex(0xFF9F0A));
inline constexpr Color yellow = Color::dynamic(Color::hex(0xE3AC00), Color::hex(0xF5C518));
inline constexpr Color green = Color::dynamic(Color::hex(0x23A648), Color::hex(0x32D15B));
inline constexpr Color teal = Color::dynamic(Color::hex(0x2AA3B8), Color::hex(0x4CC4DB));
inline constexpr Color blue = Color::dynamic(Color::hex(0x0A74F0), Color::hex(0x2A8CFF));
inline constexpr Color indigo = Color::dynamic(Color::hex(0x5856D6), Color::hex(0x7573F0));
inline constexpr Color purple = Color::dynamic(Color::hex(0xA550DB), Color::hex(0xBF66F2));
inline constexpr Color pink = Color::dynamic(Color::hex(0xF02D58), Color::hex(0xFF4F73));
inline constexpr Color gray = Color::dynamic(Color::hex(0x8E8E93), Color::hex(0x98989D));
inline constexpr Color white = Color::grey(1);
inline constexpr Color black = Color::grey(0);
inline constexpr Color clear;
/// Selections, links, and controls that are on.
inline constexpr Color accent = blue;
}  // namespace Tint

namespace Ink {
/// Tints for words, such as warnings and a command's blanks, deepened or lightened until they read.
inline constexpr Color orange = Color::dynamic(Color::hex(0xA04400), Color::hex(0xFFC266));
inline constexpr Color teal = Color::dynamic(Color::hex(0x09626F), Color::hex(0x5DD6EB));
/// What is chosen, such as the selected tab's label.
inline constexpr Color accent = Color::dynamic(Color::hex(0x005CC8), Color::hex(0x5AA8FF));
/// Problems, and what is done, such as "copied".
inline constexpr Color red = Color::dynamic(Color::hex(0xA4221B), Color::hex(0xFFB2A8));
inline constexpr Color green = Color::dynamic(Color::hex(0x116529), Color::hex(0x6DDB7F));
}  // namespace Ink

namespace Palette {
inline constexpr Color card = Ink::primary.opacity(0.045);
inline constexpr Color cardStroke = Ink::primary.opacity(0.07);
inline constexpr Color field = Ink::primary.opacity(0.07);
inline constexpr Color hover = Ink::primary.opacity(0.05);
inline constexpr Color track = Ink::primary.opacity(0.07);
inline constexpr Color bubble = Color::dynamic(Color::grey(0, 0.055), Color::grey(0, 0.22));
inline constexpr Color knob = Color::dynamic(Color::grey(1), Color::grey(1, 0.16));

inline constexpr Color window = Color::dynamic(Color::hex(0xFBFBFC), Color::hex(0x1E1E20));
inline constexpr Color sidebar = Color::dynamic(Color::hex(0xF1F1F3), Color::hex(0x262629));
/// What floats over a window: menus, tooltips and popovers.
inline constexpr Color raised = Color::dynamic(Color::hex(0xFFFFFF), Color::hex(0x2E2E32));
inline constexpr Color raisedStroke = Ink::full.opacity(0.17);
inline constexpr Color separator = Ink::full.opacity(0.11);
/// Behind selected text.
inline constexpr Color selection = Color::dynamic(Tint::accent.opacity(0.25), Tint::accent.opacity(0.42));
/// Behind the selected row of a list, and the same while the list has the keyboard.
inline constexpr Color selectedRow = Ink::primary.opacity(0.1);
inline constexpr Color focusedRow = Color::dynamic(Tint::accent.opacity(0.17), Tint::accent.opacity(0.3));
}  // namespace Palette

}  // namespace zelk
