// The colour of the wash behind a dialog about an entry.
#pragma once

#include "kit/icons/EntryIcon.h"

namespace zelk {

/// Followed, like a property: a site's colour arrives with its icon.
Color entryTint(const EntryLook& look);

}  // namespace zelk
