// Dates as they travel on the wire, and as the user's locale writes them.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zelk::Dates {

/// Reads an internet date-time to the second with its zone, and no other form, into UTC.
std::optional<QDateTime> parse(QStringView text);
/// "2026-03-01T09:30:00Z".
QString iso(const QDateTime& time);

/// The local time with the fields of an ICU skeleton, in the locale's order: "jmm", "EEEjmm", "yMMMd".
QString format(const QDateTime& time, const char* skeleton);

enum class Presentation {
    named,  // "yesterday", "now"
    numeric,  // "1 day ago"
};
enum class Units {
    wide,  // "5 minutes ago"
    abbreviated,  // "5 min. ago"
};
/// The distance from now in its largest unit, in the user's language.
QString relative(const QDateTime& time, Presentation presentation = Presentation::named, Units units = Units::wide);

/// Local calendar days from today: 0 for today, -1 for yesterday.
qint64 daysFromToday(const QDateTime& time);

}  // namespace zelk::Dates
