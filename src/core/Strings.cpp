#include "core/Strings.h"

#include <QTextBoundaryFinder>
#include <QUuid>

#include <unicode/uchar.h>

namespace zelk {

QStringList characters(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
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
    const auto isBlank = [](QChar point) { return point == u'\t' || point.category() == QChar::Separator_Space; };
    QStringView rest = text;
    while (!rest.isEmpty() && isBlank(rest.front()))
        rest = rest.sliced(1);
    while (!rest.isEmpty() && isBlank(rest.back()))
        rest.chop(1);
    return rest.toString();
}

QString counted(qint64 count, const QString& noun)
{
    return QString::number(count) + u' ' + noun + (count == 1 ? "" : "s");
}

QStringList present(std::initializer_list<std::optional<QString>> texts)
{
    QStringList there;
    for (const std::optional<QString>& text : texts) {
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
