#include "core/Strings.h"

#include <QTextBoundaryFinder>
#include <QUuid>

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

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace zelk
