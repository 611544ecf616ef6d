/*
 * Checks that one-time code settings are parsed from bare keys and from otpauth links, give known
 * codes at known times, come through being written back as a link, and are refused when malformed.
 * The tests call Totp directly, without a service or a vault. MZXW6YTBOI, the key used outside the
 * first test, is Base32 for foobar.
 */
#include "service/otp/Totp.h"

#include "service/otp/Base32.h"
#include "support/Printing.h"

#include <gtest/gtest.h>

namespace zelk::service {
namespace {

TEST(Totp, GivesTheCodesOfRfc6238)
{
    const std::pair<const char*, int> algorithms[] = {{"SHA1", 20}, {"SHA256", 32}, {"SHA512", 64}};
    const std::pair<qint64, QStringList> vectors[] = {
        {59, {"94287082", "46119246", "90693936"}},
        {1111111109, {"07081804", "68084774", "25091201"}},
        {1111111111, {"14050471", "67062674", "99943326"}},
        {1234567890, {"89005924", "91819424", "93441116"}},
        {2000000000, {"69279037", "90698825", "38618901"}},
        {20000000000, {"65353130", "77737706", "47863826"}},
    };
    for (const auto& [seconds, codes] : vectors) {
        for (int column = 0; const auto& [algorithm, keySize] : algorithms) {
            const QString link = "otpauth://totp/x?algorithm=" + QString(algorithm)
                + "&secret=" + Base32::encode(QByteArray("1234567890").repeated(7).first(keySize));
            const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
            const QString code = codes[column++];
            EXPECT_EQ(Totp::parse(link + "&digits=8").code(time), code);
            EXPECT_EQ(Totp::parse(link + "&digits=7").code(time), code.right(7));
            // Adding 29 times the seconds makes the time 30 times as large, so periods of 900
            // count the same steps as periods of 30: 59 becomes 1770, and both are in step 1.
            EXPECT_EQ(Totp::parse(link + "&period=900").code(time.addSecs(29 * seconds)), code.right(6));
        }
    }
}

TEST(Totp, TakesAKeyAsSitesPrintIt)
{
    for (const char* key : {"MZXW6YTBOI", "mzxw 6ytb oi", " MZXW-6YTB-OI======\n"})
        EXPECT_EQ(Totp::parse(key).key, "foobar") << key;
}

TEST(Totp, ReadsTheNamesInALinkAndWritesThemBack)
{
    // An issuer in the query decides where the label splits, so a:b:c gives a:b and c; otherwise
    // the first colon does. A plus is a space in the query but stays itself in the label.
    const std::array<const char*, 3> cases[] = {
        {"otpauth://totp/ACME%20Co:ann@example.com?secret=MZXW6YTBOI", "ACME Co", "ann@example.com"},
        {"OTPAUTH://TOTP/ACME Co%3A ann+1?SECRET=MZXW6YTBOI&issuer=ACME+Co", "ACME Co", "ann+1"},
        {"otpauth://totp/a:b:c?issuer=a:b&secret=MZXW6YTBOI", "a:b", "c"},
        {"otpauth://totp/:x:y?secret=MZXW6YTBOI", "", "x:y"},
        {"otpauth://totp/100% Bücher #1?:who?secret=MZXW6YTBOI", "100% Bücher #1?", "who"},
        {"otpauth://totp?secret=MZXW6YTBOI&issuer=R%26D", "R&D", ""},
    };
    for (const auto& [link, issuer, account] : cases) {
        for (const Totp& totp : {Totp::parse(link), Totp::parse(Totp::parse(link).link())})
            EXPECT_EQ((QStringList{totp.issuer, totp.account, totp.key}), (QStringList{issuer, account, "foobar"}));
    }
}

TEST(Totp, RefusesWhatWouldGiveWrongCodes)
{
    const QString link = "otpauth://totp/x?secret=MZXW6YTBOI";
    // 0 and 1 aren't in the Base32 alphabet. The last entries each add one bad parameter to a link
    // that is good without it.
    for (const QString& text :
        QStringList{"", "MZXW", "MZXW6YTB01", "MZXW=6YTBOI", "https://example.com/?secret=MZXW6YTBOI",
            "otpauth://totp/x", "otpauth://hotp/x?secret=MZXW6YTBOI&counter=1", "otpauth://steam/x?secret=MZXW6YTBOI",
            link + "&encoder=steam", link + "&algorithm=MD5", link + "&digits=5", link + "&digits=9",
            link + "&period=0", link + "&period=-30", link + "&period=soon"})
        EXPECT_THROW(Totp::parse(text), ZelkError) << qPrintable(text);
}

}  // namespace
}  // namespace zelk::service
