// The small views that several tabs have in common.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// One line to copy, such as a command or an address. Too long a one is cut in the middle.
View CopyLine(const Value<QString>& line);

/// A green tick and a word, for something that is in place.
View inPlace(const QString& word);
/// A coloured dot before a status.
View dottedStatus(const Value<QString>& status, const Value<Color>& color);
/// A section's footer: the problem while there is one, else the note.
View problemOr(const Value<std::optional<QString>>& problem, Color color, const QString& note = {});

}  // namespace zelk
