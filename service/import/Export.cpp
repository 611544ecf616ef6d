#include "service/import/Export.h"

#include "service/import/AuthenticatorJson.h"
#include "service/import/LinkList.h"
#include "service/import/Table.h"

namespace zelk::service {
namespace {

/// An archive, or a KeePass file whose signature was read as text.
bool isContainer(QStringView text)
{
    return text.startsWith(u"PK\x03\x04") || (text.startsWith(u'\x03') && text.left(8).contains(u'g'));
}

}  // namespace

Export Export::parse(const QString& text)
{
    const QString body = text.startsWith(QChar::ByteOrderMark) ? text.sliced(1) : text;
    if (isContainer(body))
        throw unreadableExport("that file is packed or encrypted. use an unencrypted export");

    Export found;
    if (!readAuthenticatorJson(body, found) && !readTable(body, found) && !readLinkList(body, found))
        throw unreadableExport("zelk doesn't know that format. use a CSV export, a 2FA export or otpauth:// links");
    if (found.logins.isEmpty() && found.tokens.isEmpty())
        throw found.leftOut.value_or(unreadableExport("there are no logins or 2FA codes in that export"));
    return found;
}

std::optional<Totp> Export::attempt(const std::function<Totp()>& read)
{
    try {
        return read();
    } catch (const ZelkError& error) {
        leftOut = error;
        return std::nullopt;
    }
}

void Export::addToken(const std::function<Totp()>& read)
{
    if (std::optional<Totp> totp = attempt(read))
        tokens.append({std::move(*totp)});
}

}  // namespace zelk::service
