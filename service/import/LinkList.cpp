/*
 * Finds the otpauth and otpauth-migration links anywhere in a text, cuts each one out, and hands
 * it to readTransferCode or to Totp::parse. Lines that aren't blank and hold no link are then
 * counted as left out.
 */
#include "service/import/LinkList.h"

#include "service/import/TransferCode.h"
#include "service/otp/Link.h"

#include <QRegularExpression>

namespace zelk::service {
namespace {

/// A link ends with its line, at a quotation mark or a tag around it, or where the next one starts.
QString linkAtFrontOf(QStringView text)
{
    const auto end = std::ranges::find_if(text, [](QChar next) { return QStringView(u"\r\n\"<").contains(next); });
    QStringView link = QStringView(text.begin(), end).trimmed();
    return (link.endsWith(u',') ? link.chopped(1) : link).toString();
}

}  // namespace

bool readLinkList(const QString& text, Export& found)
{
    static const QRegularExpression scheme("otpauth(?:-migration)?://", QRegularExpression::CaseInsensitiveOption);
    // All starts are gathered first, since a link can end where the next begins. With starts at 0
    // and 40, the first link is looked for in characters 0 to 39 and the second from 40 to the
    // end.
    QList<qsizetype> starts;
    for (const QRegularExpressionMatch& match : scheme.globalMatch(text))
        starts.append(match.capturedStart());

    for (qsizetype index = 0; index < starts.size(); ++index) {
        const QString link =
            linkAtFrontOf(QStringView(text).first(starts.value(index + 1, text.size())).sliced(starts[index]));
        // A link that can't be split goes to Totp::parse as well, where a ZelkError is counted as
        // a code left out.
        const std::optional<Link> pieces = Link::split(link);
        if (pieces && pieces->scheme == u"otpauth-migration")
            readTransferCode(*pieces, found);
        else
            found.addToken([&] { return Totp::parse(link); });
    }
    if (starts.isEmpty())
        return false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!line.trimmed().isEmpty() && !scheme.match(line).hasMatch())
            found.leaveOut("line", " zelk can't read");
    }
    return true;
}

}  // namespace zelk::service
