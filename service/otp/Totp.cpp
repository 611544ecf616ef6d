/*
 * Reads a 2FA secret from a bare key or an otpauth link, checks it, and makes its codes and a link
 * in one fixed form. Both kinds of input become a `Spelling` of raw texts first, which `from`
 * checks and turns into a `Totp`. `code` counts on those checks: it divides by the period and cuts
 * the algorithm's name at a fixed place, so a `Totp` filled in by hand must keep the same ranges.
 */
#include "service/otp/Totp.h"

#include "core/Strings.h"
#include "service/Errors.h"
#include "service/otp/Base32.h"
#include "service/otp/Link.h"

#include <botan/otp.h>

namespace zelk::service {
namespace {

// In bytes: eight letters carry 40 bits, which make 5 bytes, while seven make only 4 and are
// refused.
constexpr qsizetype shortestKey = 5;
constexpr qsizetype longestKey = 1024;

// A text that isn't a number gives 0, which the range checks in `from` refuse.
int numberOr(int usual, const QString& text)
{
    return text.trimmed().isEmpty() ? usual : text.toInt();
}

Totp::Spelling spellingOf(const Link& link)
{
    if (link.scheme == "otpauth-migration")
        throw badRequest("that's a transfer code. bring it in with Import");
    if (link.scheme != "otpauth")
        throw badRequest("that isn't a 2FA key or an otpauth:// link");

    const Totp::Spelling spelling{
        .type = link.query.value("encoder", link.host),
        .key = link.query["secret"],
        .algorithm = link.query["algorithm"],
        .digits = link.query["digits"],
        .period = link.query["period"],
        .issuer = link.query["issuer"].trimmed(),
    };
    return spelling.withLabel(link.label);
}

QString escaped(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "@"));
}

}  // namespace

// The known issuer is tried first, since it may hold a colon itself: with the issuer "A:B", the
// label "A:B:me" gives the account "me". Without any colon the index is -1, so the whole label is
// the account.
Totp::Spelling Totp::Spelling::withLabel(const QString& label) const
{
    const qsizetype colon = label.startsWith(issuer + u':') ? issuer.size() : label.indexOf(u':');
    Spelling named = *this;
    named.account = label.sliced(colon + 1);
    if (issuer.isEmpty() && colon > 0)
        named.issuer = label.first(colon);
    return named;
}

Totp Totp::from(const Spelling& spelling)
{
    if (equalIgnoringCase(spelling.type, u"hotp"))
        throw unsupported("zelk only does time-based codes, not counter-based ones");
    if (!spelling.type.isEmpty() && !equalIgnoringCase(spelling.type, u"totp"))
        throw unsupported("zelk only does standard time-based codes");

    Totp totp{.key = Base32::decode(spelling.key).value_or(QByteArray())};
    // A key that couldn't be decoded is empty by now, and fails here too.
    if (totp.key.size() < shortestKey || totp.key.size() > longestKey)
        throw badRequest("that isn't a 2FA key: a key has at least 8 of the letters A to Z and the digits 2 to 7");

    // Both "HmacSHA256" and "SHA-256" become "SHA256".
    if (!spelling.algorithm.isEmpty())
        totp.algorithm = spelling.algorithm.toUpper().remove("HMAC").remove(u'-');
    if (!QStringList{"SHA1", "SHA256", "SHA512"}.contains(totp.algorithm))
        throw unsupported("zelk only does codes made with SHA-1, SHA-256 or SHA-512");
    totp.digits = numberOr(totp.digits, spelling.digits);
    if (totp.digits < 6 || totp.digits > 8)
        throw unsupported("zelk only does codes of 6 to 8 digits");
    totp.period = numberOr(totp.period, spelling.period);
    if (totp.period < 1)
        throw badRequest("a code's period must be a number of seconds");

    totp.issuer = spelling.issuer.trimmed();
    totp.account = spelling.account.trimmed();
    return totp;
}

Totp Totp::parse(const QString& keyOrLink)
{
    const std::optional<Link> link = Link::split(keyOrLink.trimmed());
    return from(link ? spellingOf(*link) : Spelling{.key = keyOrLink});
}

std::optional<Totp> Totp::tryParse(const QString& keyOrLink)
{
    try {
        return keyOrLink.isEmpty() ? std::nullopt : std::optional(parse(keyOrLink));
    } catch (const ZelkError&) {
        return std::nullopt;
    }
}

QString Totp::code(const QDateTime& time) const
{
    const std::string hash = "SHA-" + algorithm.sliced(3).toStdString();
    // Botan's own TOTP refuses periods of five minutes and more.
    Botan::HOTP generator(reinterpret_cast<const uint8_t*>(key.data()), size_t(key.size()), hash, size_t(digits));
    // The counter is the number of whole periods since 1970: at second 59, with a period of 30, it
    // is 1.
    const uint32_t code = generator.generate_hotp(uint64_t(time.toSecsSinceEpoch() / period));
    return QString::number(code).rightJustified(digits, u'0');
}

QString Totp::link() const
{
    // An account with a colon of its own gets an empty issuer before it. Otherwise `withLabel`
    // would read "a:b" back as the issuer "a" and the account "b".
    const bool needsColon = !issuer.isEmpty() || account.contains(u':');
    QString link = "otpauth://totp/" + (needsColon ? escaped(issuer) + u':' : QString()) + escaped(account);
    link += "?secret=" + Base32::encode(key);
    if (!issuer.isEmpty())
        link += "&issuer=" + escaped(issuer);
    return link + QString("&algorithm=%1&digits=%2&period=%3").arg(algorithm).arg(digits).arg(period);
}

Totp Totp::orNamed(const QString& otherIssuer, const QString& otherAccount) const
{
    return {key, algorithm, digits, period, issuer.isEmpty() ? otherIssuer.trimmed() : issuer,
        account.isEmpty() ? otherAccount.trimmed() : account};
}

// This works because `link` writes out even the usual settings, and the key in one spelling, while
// both names are left empty here.
QString Totp::identity() const
{
    return Totp{key, algorithm, digits, period}.link();
}

}  // namespace zelk::service
