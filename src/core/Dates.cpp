/*
 * Turns wire text into UTC times and times into text in the user's language. Parsing checks the
 * shape of the text first, then reads digits at fixed positions, and only then asks whether date,
 * time and zone make sense. Output goes through ICU: `format` uses cached formatters, while
 * `relative` first picks a unit and count with `distanceFromNow`.
 */
#include "core/Dates.h"

#include "core/Clock.h"

#include <QLocale>

#include <unicode/datefmt.h>
#include <unicode/reldatefmt.h>

#include <map>

namespace zelk::Dates {
namespace {

/// Whether the text has a digit wherever the pattern has a 0, and the pattern's own character elsewhere.
bool fits(QStringView text, std::string_view pattern)
{
    // Texts of another length are unequal too, so a match also proves that every position in the
    // pattern can be read.
    return std::ranges::equal(text, pattern, [](QChar character, char expected) {
        return expected == '0' ? character >= u'0' && character <= u'9' : character == QLatin1Char(expected);
    });
}

// Expects ASCII digits and a range inside the text; callers make sure of both with `fits`.
int numberAt(QStringView text, qsizetype start, qsizetype length)
{
    int number = 0;
    for (const QChar digit : text.sliced(start, length))
        number = number * 10 + (digit.unicode() - u'0');
    return number;
}

std::optional<int> secondsAheadOfUtc(QStringView zone)
{
    if (zone == u"Z")
        return 0;
    if (!fits(zone, "+00:00") && !fits(zone, "-00:00"))
        return std::nullopt;
    const int hours = numberAt(zone, 1, 2);
    const int minutes = numberAt(zone, 4, 2);
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    // "-03:30" gives -60 * (3 * 60 + 30) = -12600. `parse` subtracts this, so 09:30 in that zone
    // becomes 13:00 UTC.
    return (zone.front() == u'-' ? -60 : 60) * (hours * 60 + minutes);
}

icu::Locale userLocale()
{
    const QLocale locale;
    return {locale.language() == QLocale::C ? "en_US" : qPrintable(locale.name())};
}

QString toQString(const icu::UnicodeString& text)
{
    return QString::fromUtf16(text.getBuffer(), text.length());
}

/// Making a formatter costs a hundred times more than using it.
const icu::DateFormat* formatterFor(const char* skeleton)
{
    static std::map<std::string, std::unique_ptr<icu::DateFormat>> formatters;
    const icu::Locale locale = userLocale();
    // The locale is part of the key, so a change of the default locale gets a formatter of its own
    // instead of one in the old language.
    auto& formatter = formatters[std::string(locale.getName()) + ' ' + skeleton];
    if (!formatter) {
        UErrorCode status = U_ZERO_ERROR;
        formatter.reset(icu::DateFormat::createInstanceForSkeleton(skeleton, locale, status));
    }
    return formatter.get();
}

// Counts are negative for the past, and the divisions cut towards zero: 119 seconds ago is -1
// minute.
std::pair<qint64, URelativeDateTimeUnit> distanceFromNow(const QDateTime& time)
{
    const qint64 seconds = Clock::now().secsTo(time);
    if (qAbs(seconds) < 60)
        return {seconds, UDAT_REL_UNIT_SECOND};
    if (qAbs(seconds) < 3600)
        return {seconds / 60, UDAT_REL_UNIT_MINUTE};
    const qint64 days = daysFromToday(time);
    // A distance under 24 hours stays in hours even across midnight. The second test catches a
    // local day of 25 hours, where the distance can pass 86400 seconds with the date unchanged.
    if (qAbs(seconds) < 86400 || days == 0)
        return {seconds / 3600, UDAT_REL_UNIT_HOUR};
    if (qAbs(days) < 7)
        return {days, UDAT_REL_UNIT_DAY};
    if (qAbs(days) < 30)
        return {days / 7, UDAT_REL_UNIT_WEEK};
    if (qAbs(days) < 365)
        return {std::clamp<qint64>(days / 30, -11, 11), UDAT_REL_UNIT_MONTH};
    return {days / 365, UDAT_REL_UNIT_YEAR};
}

}  // namespace

std::optional<QDateTime> parse(QStringView text)
{
    constexpr std::string_view pattern = "0000-00-00T00:00:00";
    if (!fits(text.left(pattern.size()), pattern))
        return std::nullopt;
    const QDate date(numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2));
    const QTime time(numberAt(text, 11, 2), numberAt(text, 14, 2), numberAt(text, 17, 2));
    // Whatever follows the seconds must be the zone, so a fraction such as ".5Z" is refused here.
    const std::optional<int> offset = secondsAheadOfUtc(text.sliced(pattern.size()));
    // The digits of "2026-02-30" fit the pattern; it is the calendar check that turns it down.
    if (!date.isValid() || !time.isValid() || !offset)
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC).addSecs(-*offset);
}

QString iso(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

QString format(const QDateTime& time, const char* skeleton)
{
    icu::UnicodeString text;
    // Without a formatter the text stays empty.
    if (const icu::DateFormat* formatter = formatterFor(skeleton))
        formatter->format(UDate(time.toMSecsSinceEpoch()), text);
    return toQString(text);
}

QString relative(const QDateTime& time, Presentation presentation, Units units)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(userLocale(), nullptr,
        units == Units::wide ? UDAT_STYLE_LONG : UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    const auto [count, unit] = distanceFromNow(time);
    icu::UnicodeString text;
    if (presentation == Presentation::named)
        formatter.format(double(count), unit, text, status);
    else
        formatter.formatNumeric(count == 0 ? -0.0 : double(count), unit, text, status);  // -0 reads "ago"
    return toQString(text);
}

qint64 daysFromToday(const QDateTime& time)
{
    // Compares dates and not hours: at 00:10, a time 20 minutes earlier is already -1.
    return Clock::now().toLocalTime().date().daysTo(time.toLocalTime().date());
}

}  // namespace zelk::Dates
