// Text as the user counts and sorts it.
#pragma once

#include <QStringList>

#include <concepts>
#include <optional>

namespace zelk {

/// The user-perceived characters of a text: an emoji with its modifiers is one.
QStringList characters(const QString& text);
qsizetype characterCount(const QString& text);

/// The code points of a text that `test` accepts.
QString keeping(const QString& text, std::predicate<char32_t> auto test)
{
    QString kept;
    for (const char32_t point : text.toUcs4()) {
        if (test(point))
            kept.append(QChar::fromUcs4(point));
    }
    return kept;
}

/// Whether Unicode gives it a numeric value: digits of any script, fractions, numerals.
bool isNumeric(char32_t point);

constexpr bool isAsciiDigit(char32_t point)
{
    return point >= U'0' && point <= U'9';
}

constexpr bool isAsciiUpper(char32_t point)
{
    return point >= U'A' && point <= U'Z';
}

inline bool equalIgnoringCase(QStringView left, QStringView right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

/// Without the spaces and tabs at either end. Unlike `trimmed()`, it keeps line breaks.
QString withoutOuterBlanks(const QString& text);

/// A line feed, a carriage return, or one of Unicode's own line and paragraph separators.
bool isLineBreak(QChar point);
/// As a one-line field keeps it: each line break becomes a space, and those at the end go.
QString asOneLine(const QString& text);

/// "1 code", "2 codes".
QString counted(qint64 count, const QString& noun);

/// Those of the texts that are there, in order.
QStringList present(std::initializer_list<std::optional<QString>> texts);

/// A new random UUID in upper case, without braces.
QString newUuid();

}  // namespace zelk
