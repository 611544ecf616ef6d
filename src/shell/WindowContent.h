// What a window of the registry shows, from the top down.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

struct WindowContent {
    /// With 0, the width that the body asks for. The height always follows the content.
    int width = 0;
    /// The tint of a `RequestWash` behind everything.
    std::optional<Value<Color>> wash;
    /// Begins under a strip that holds the countdown, and scrolls when the screen is too short for it.
    View body;
    /// Never scrolls away: the place for a dialog's buttons. May be empty.
    View footer;
    /// What the window asks of the user, in a sentence or two. With one, the window is a dialog to a screen reader,
    /// which reads this as it opens.
    QString question;
};

}  // namespace zelk
