// The small symbol of an entry's access policy, which explains itself on hover.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// For a list that paints its own rows. "auto" has no symbol and no help.
struct PolicyLook {
    static constexpr Font font{10, QFont::DemiBold};

    QString symbol;
    Color ink;
    QString help;

    static PolicyLook of(const QString& policy);
};

/// For "auto" it takes no room.
View PolicyGlyph(Value<QString> policy);

}  // namespace zelk
