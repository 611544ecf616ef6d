// The look of the whole application, light or dark. It can change while windows are open.
#pragma once

#include <optional>

namespace zelk {

enum class Appearance { light, dark };

namespace Theme {

/// Gives the application its style, font, palette and tooltips. The first view made does so if nobody has.
void install();

/// What the desktop prefers; it holds unless an appearance is forced.
void setDesktopAppearance(Appearance appearance);
/// With none, the desktop is followed again.
void force(std::optional<Appearance> appearance);

/// Followed, like a property.
bool isDark();

}  // namespace Theme
}  // namespace zelk
