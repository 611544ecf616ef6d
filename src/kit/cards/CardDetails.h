// What is printed on the picture of a payment card.
#pragma once

#include <QString>

namespace zelk {

struct CardDetails {
    /// Stands for each digit that is hidden or still to be typed.
    static constexpr QChar dot = u'●';

    QString brand = "Card";
    QString digits;  // only its numerals count
    QString last4;  // shown after the dots while there are no digits
    QString title;
    QString holder;
    QString expiry;
    QString cvc;
    bool expired = false;
    bool back = false;  // a change turns the card
    bool placeholders = false;  // "YOUR NAME" and "MM/YY" stand where nothing is typed yet

    /// The number in its groups, filled up with dots to the length that its brand has.
    QString numberLine() const;
    QString shownTitle() const;
    /// These two are empty when their place on the card is.
    QString shownHolder() const;
    QString shownExpiry() const;
    QString shownCVC() const;

    bool operator==(const CardDetails&) const = default;
};

}  // namespace zelk
