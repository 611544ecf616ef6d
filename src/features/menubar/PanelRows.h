// The rows that the menu-bar panel is built from.
#pragma once

#include "kit/layout/View.h"
#include "kit/style/Motion.h"
#include "model/Activity.h"
#include "model/Entry.h"

namespace zelk::menubar {

inline constexpr Spring panelSpring{.response = 0.5, .damping = 0.85};

/// `shortcut` is only shown: no key is bound.
View PanelButton(const QString& title, Action action, const QKeySequence& shortcut = {});
View SectionTitle(const QString& title);
View NowRow(const Activity& activity);
/// The entries on bypass, folded away until its header is clicked.
View BypassSection(std::function<void(const Entry&)> open);
View RemoteLockedRow(Action action);
View RecentRow(const Activity& activity, Action action);

}  // namespace zelk::menubar
