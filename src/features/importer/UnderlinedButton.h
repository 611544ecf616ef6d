// A small action that stands in a sentence.
#pragma once

#include "kit/controls/Text.h"

namespace zelk {

inline View underlinedButton(const QString& title, Action action)
{
    return styledText({{.text = title, .underline = TextRun::Underline::solid}})
        .lineLimit(1, Cut::middle)
        .onClick(std::move(action))
        .cursor(Qt::PointingHandCursor);
}

}  // namespace zelk
