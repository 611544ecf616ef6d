/*
 * Splits, trims, flattens and labels text for display and input. Characters are grapheme clusters
 * here, while blanks and line breaks are judged one UTF-16 unit at a time.
 */
#include "core/Strings.h"

#include <QTextBoundaryFinder>
#include <QUuid>

#include <unicode/uchar.h>

namespace zelk {

QStringList characters(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder gives -1 past the last boundary, which ends the loop; an empty text yields no
    // clusters.
    for (qsizetype start = 0, end = 0; (end = finder.toNextBoundary()) > 0; start = end)
        clusters.append(text.sliced(start, end - start));
    return clusters;
}

qsizetype characterCount(const QString& text)
{
    return characters(text).size();
}

QString withoutOuterBlanks(const QString& text)
{
    // The category covers the no-break space and other Unicode spaces, but no line breaks.
    const auto isBlank = [](QChar point) { return point == u'\t' || point.category() == QChar::Separator_Space; };
    QStringView rest = text;
    while (!rest.isEmpty() && isBlank(rest.front()))
        rest = rest.sliced(1);
    while (!rest.isEmpty() && isBlank(rest.back()))
        rest.chop(1);
    return rest.toString();
}

bool isLineBreak(QChar point)
{
    switch (point.unicode()) {
    case u'\n':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

QString asOneLine(const QString& text)
{
    QStringView rest = text;
    while (!rest.isEmpty() && isLineBreak(rest.back()))
        rest.chop(1);
    // Starts as a copy and is overwritten from the front. `kept` never passes `at`, so there is
    // always room.
    QString line = rest.toString();
    qsizetype kept = 0;
    for (qsizetype at = 0; at < rest.size(); ++at) {
        if (!isLineBreak(rest[at]))
            line[kept++] = rest[at];
        else if (rest[at] != u'\r' || at + 1 == rest.size() || rest[at + 1] != u'\n')
            line[kept++] = u' ';
    }
    line.truncate(kept);
    return line;
}

QString counted(qint64 count, const QString& noun)
{
    // Only exactly 1 is singular, so 0 gives "0 codes". The noun must be one that takes a plain
    // "s".
    return QString::number(count) + u' ' + noun + (count == 1 ? "" : "s");
}

QStringList present(std::initializer_list<std::optional<QString>> texts)
{
    QStringList there;
    for (const std::optional<QString>& text : texts) {
        // An empty text is still present and is kept.
        if (text)
            there.append(*text);
    }
    return there;
}

bool isNumeric(char32_t point)
{
    return u_getIntPropertyValue(UChar32(point), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace zelk
