// The sidebar's line for one entry: icon, name, access, a second line by its kind, and its 2FA code.
#pragma once

#include "features/vault/sidebar/SidebarModel.h"
#include "kit/layout/View.h"

namespace zelk {

inline constexpr int entryRowHeight = 42;

View EntryRow(const std::shared_ptr<SidebarModel>& model, const QString& id);

/// The second line; empty for none.
QString rowSubtitle(const Entry& entry);
/// The access that the row marks with a glyph, if it shows any.
std::optional<QString> rowAccess(const Entry& entry);

}  // namespace zelk
