// What the service tells of a card without its number, and the rules of card numbers and expiry dates.
#pragma once

#include "core/Json.h"

namespace zelk {

struct CardInfo {
    struct Expiry {
        int month;
        qint64 year;

        /// Whether it lies before the current month.
        bool passed() const;
        bool operator==(const Expiry&) const = default;
    };

    QString brand = "Card";
    QString last4;
    std::optional<QString> expiry;  // as the user typed it

    static std::optional<CardInfo> decode(const std::optional<Json>& json);

    /// "Visa •••• 4242".
    QString label() const;
    bool expired() const;

    /// The brand's display name, or "Card".
    static QString brandOf(const QString& number);
    /// The digits in the groups that are printed on a card.
    static QString grouped(const QString& number);
    /// The sizes of those groups for so many digits.
    static QList<int> groups(qsizetype count);
    /// Whether the text is 12 to 19 digits, with blanks or hyphens at most, whose check digit is right.
    static bool luhn(const QString& number);
    static std::optional<Expiry> parse(const QString& expiry);

    bool operator==(const CardInfo&) const = default;
};

}  // namespace zelk
