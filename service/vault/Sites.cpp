/*
 * Reduces web addresses to host names that can be compared, with one pattern whose empty result
 * also tells the other functions that a text is no website.
 */
#include "service/vault/Sites.h"

#include <QRegularExpression>

namespace zelk::service::Sites {

QString hostOf(const QString& address)
{
    static const QRegularExpression pattern(R"(\A(?:https?://)?+(?:[^/?#]*@)?(?:www\.(?=[^./]+\.[^./]))?)"
                                            R"(([\p{L}\p{M}\p{N}_-]++(?:\.[\p{L}\p{M}\p{N}_-]++)*+)\.*)"
                                            R"((?::\d+)?(?:[/?#]|\z))");
    return pattern.match(address.trimmed().toLower()).captured(1);
}

QStringList hostsOf(const QStringList& addresses)
{
    QStringList hosts;
    for (const QString& address : addresses) {
        if (const QString host = hostOf(address); !host.isEmpty())
            hosts.append(host);
    }
    hosts.removeDuplicates();
    return hosts;
}

QString withScheme(const QString& address)
{
    return address.contains("://") || hostOf(address).isEmpty() ? address : "https://" + address.trimmed();
}

}  // namespace zelk::service::Sites
