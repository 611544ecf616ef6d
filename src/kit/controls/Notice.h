// Words for a screen reader alone: a failure, a confirmation or a warning that appears without taking the focus.
#pragma once

#include "core/Clock.h"
#include "kit/layout/View.h"

namespace zelk {

/// Shows nothing and takes no room. A screen reader says `words` when it appears, and again whenever they change
/// while it is shown; put it beside the text that says the same to the eye.
View notice(Value<QString> words);
/// How long an announcement stays: long enough for a screen reader that is seconds behind to find its words still
/// there.
inline constexpr Duration announcementLifetime = std::chrono::seconds(15);
/// Has a screen reader say `words` from this window, unseen, for `announcementLifetime`.
void announceIn(QWidget* window, const QString& words);
/// Put beside a default button that can be disabled: while `reason` is not empty, Return, which then does nothing,
/// has a screen reader say it, such as what must be filled in first.
View whyNot(Value<QString> reason);

}  // namespace zelk
