// The look of an agent, by the name that the service reports. The user's own actions go by "you".
#pragma once

#include "kit/icons/Artwork.h"
#include "kit/style/Color.h"

namespace zelk::AgentStyle {

QColor color(const QString& agent);
/// The same for text: deepened on a light window until it can be read.
Color ink(const QString& agent);
/// Only the best-known agents have one.
std::optional<Artwork> logo(const QString& agent);
/// The icon of the installed browser that goes by exactly this name, else null.
QImage browserIcon(const QString& name);

}  // namespace zelk::AgentStyle
