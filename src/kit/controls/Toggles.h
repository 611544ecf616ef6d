// Controls that are on or off.
#pragma once

#include "kit/layout/Dynamic.h"

namespace zelk {

/// A bare switch. Name it with `accessibleName`, or use `formToggle`.
View toggleSwitch(Binding<bool> on, bool mini = false);

/// A box, sized to the font around it, before a label that wraps.
View checkBox(Value<QString> title, Binding<bool> ticked);
View checkBox(View label, Binding<bool> ticked);

/// The box alone, for a row that is pressed as a whole and says itself whether it is ticked.
View tickBox(Value<bool> ticked);

/// A title with a chevron, which folds `content` in and out beneath it.
View disclosure(Value<QString> title, Binding<bool> open, Build content);

}  // namespace zelk
