#include "service/import/Export.h"

#include "core/Strings.h"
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
    if (!found.logins.isEmpty() || !found.tokens.isEmpty())
        return found;
    if (found.leftOut.isEmpty())
        throw unreadableExport("there are no logins or 2FA codes in that export");
    throw unreadableExport("there is nothing to import in that export. " + found.leftOutSentences().join(". "));
}

std::optional<Totp> Export::attempt(const std::function<Totp()>& read)
{
    try {
        return read();
    } catch (const ZelkError& error) {
        leaveOut("code", ": " + error.message);
        return std::nullopt;
    }
}

void Export::leaveOut(const QString& noun, const QString& why)
{
    const auto same = [&](const LeftOut& reason) { return reason.noun == noun && reason.why == why; };
    if (const auto known = std::ranges::find_if(leftOut, same); known != leftOut.end())
        ++known->count;
    else
        leftOut.append({noun, why, 1});
}

QStringList Export::leftOutSentences() const
{
    QStringList sentences;
    for (const auto& [noun, why, count] : leftOut)
        sentences.append("left out " + counted(count, noun) + why);
    return sentences;
}

void Export::addToken(const std::function<Totp()>& read)
{
    if (std::optional<Totp> totp = attempt(read))
        tokens.append({std::move(*totp)});
}

}  // namespace zelk::service
