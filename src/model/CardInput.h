// What the card editor asks on every keystroke.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelk::CardInput {

struct Status {
    enum State { needs, empty, valid, invalid };

    State state;
    int more = 0;  // with `needs`: the digits still missing to the next allowed length

    bool operator==(const Status&) const = default;
};

struct ExpiryNote {
    QString label;  // "Dec 2026"
    bool expired;

    bool operator==(const ExpiryNote&) const = default;
};

/// The ASCII digits of the text.
QString digits(const QString& text);
/// How many digits a number that starts so may have, ascending.
QList<int> lengths(const QString& digits);
Status status(const QString& number);

/// What the expiry field should show after an edit turned `old` into `typed`.
QString expiry(const QString& typed, const QString& old);
/// None until the expiry is complete.
std::optional<ExpiryNote> expiryNote(const QString& expiry);

QString postal(const QString& text);

}  // namespace zelk::CardInput
