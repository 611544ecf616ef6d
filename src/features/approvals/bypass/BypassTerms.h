// What bypass means for each kind of entry, in the words that the user consents to.
#pragma once

#include "model/Kind.h"

#include <QList>

namespace zelk::BypassTerms {

struct Line {
    /// A phrase after the text that explains itself on hover.
    struct Hint {
        QString phrase;
        QString note;
        bool operator==(const Hint&) const = default;
    };

    QString symbol;
    QString text;
    std::optional<Hint> hint;
    bool operator==(const Line&) const = default;
};

/// "login", "Mac password".
QString kindWord(Kind kind);
/// The sentence that the user ticks, and the service keeps.
QString statement(Kind kind, const QString& entry);
/// What agents could do without asking.
QList<Line> risks(Kind kind);
/// What is still true.
QList<Line> protections(Kind kind);

}  // namespace zelk::BypassTerms
