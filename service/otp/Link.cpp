#include "service/otp/Link.h"

#include <QRegularExpression>

namespace zelk::service {
namespace {

/// A percent sign that starts no escape stands for itself.
QString unescaped(QString text)
{
    static const QRegularExpression straySign("%(?![0-9A-Fa-f]{2})");
    return QUrl::fromPercentEncoding(text.replace(straySign, "%25").toUtf8());
}

}  // namespace

std::optional<Link> Link::split(const QString& text)
{
    const qsizetype schemeEnd = text.indexOf("://");
    if (schemeEnd < 0)
        return std::nullopt;
    const QString rest = text.sliced(schemeEnd + 3);
    // A label may hold a bare question mark, but no "=" comes before the query's.
    const qsizetype queryStart = rest.lastIndexOf(u'?', rest.indexOf(u'=', rest.indexOf(u'?') + 1));
    const QString path = rest.left(queryStart);

    Link link{text.first(schemeEnd).toLower(), path.section(u'/', 0, 0), unescaped(path.section(u'/', 1))};
    if (queryStart >= 0) {
        for (const QString& pair : rest.sliced(queryStart + 1).replace("&amp;", "&").split(u'&'))
            link.query[pair.section(u'=', 0, 0).toLower()] = unescaped(pair.section(u'=', 1).replace(u'+', u' '));
    }
    return link;
}

}  // namespace zelk::service
