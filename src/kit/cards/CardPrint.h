// What is printed on the two sides of a card of `size`, whose corner is at (0, 0).
#pragma once

#include "kit/cards/CardDetails.h"

#include <QPainter>

namespace zelk::CardPrint {

/// A text that is giving way to a new one.
struct Change {
    QString before;
    double progress = 1;

    bool operator==(const Change&) const = default;
};

void paintFront(QPainter& painter, QSizeF size, const CardDetails& card, const Change& brand, const Change& number);
void paintBack(QPainter& painter, QSizeF size, const CardDetails& card, const Change& cvc);

inline constexpr auto agentsNote = "agents fill it only after your Touch ID";

}  // namespace zelk::CardPrint
