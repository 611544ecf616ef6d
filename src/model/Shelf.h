// The shelves that the sidebar sorts entries onto. A login with 2FA sits on two.
#pragma once

#include "model/Entry.h"

namespace zelk {

enum class Shelf { logins, codes, cards, keys, notes, remembered };

inline constexpr std::array allShelves{
    Shelf::logins, Shelf::codes, Shelf::cards, Shelf::keys, Shelf::notes, Shelf::remembered};

/// The shelf with exactly this raw value.
std::optional<Shelf> shelfFrom(const QString& raw);
QString rawValue(Shelf shelf);
QString title(Shelf shelf);
/// What the sidebar says when the shelf holds nothing.
QString emptyText(Shelf shelf);
bool holds(Shelf shelf, const Entry& entry);

}  // namespace zelk
