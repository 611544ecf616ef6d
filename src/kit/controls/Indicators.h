// Small views that show time passing. None of them wakes the application while it is hidden.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// "closes in 4:59", counting down to the deadline and orange in the last minute.
View ClosesIn(const QDateTime& deadline);

/// What is left of a 2FA code's period, in step with the wall clock, and red in the last five seconds.
View Ring(Value<int> period, int size, bool seconds = false);

/// A 2FA code in two halves, whose digits roll when it changes.
struct CodeText : View {
    CodeText(Value<QString> code, double size, QFont::Weight weight = QFont::Medium);

    static QString grouped(const QString& code);
};

/// The pulsing dot that says an agent is at work.
View LiveDot(Value<Color> color);

/// Says that something is under way. 16 is the small one.
View spinner(int size = 16);

}  // namespace zelk
