// Pictures of what the screens show.
#pragma once

#include "core/Task.h"

#include <QImage>
#include <QList>

namespace zelk {

class Screens {
public:
    virtual ~Screens() = default;

    /// Never prompts. Where the desktop asks the user, it does so at each capture.
    virtual bool permitted() = 0;
    /// The screens in order, at full resolution and without the pointer. Fails with `ZelkError` "permission"
    /// when the user refuses, and with "screen" otherwise.
    virtual Task<QList<QImage>> capture() = 0;
};

}  // namespace zelk
