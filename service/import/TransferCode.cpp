/*
 * Unpacks a transfer link: the "data" of its query is base64, and inside is a protocol buffer
 * whose field 1 holds one account each time it occurs. readAccount turns an account into a
 * Totp::Spelling, which goes through Export::addToken like any other code. An account that
 * Totp::from refuses with a ZelkError is therefore only counted, while broken base64 or a broken
 * buffer fails the import.
 */
#include "service/import/TransferCode.h"

#include "service/otp/Base32.h"

#include <protozero/pbf_reader.hpp>

namespace zelk::service {
namespace {

constexpr uint32_t bytesField(uint32_t tag)
{
    // Number and wire type together make one case label, so a known field of an unexpected type
    // falls to the default case and is skipped, not misread.
    return protozero::tag_and_type(tag, protozero::pbf_wire_type::length_delimited);
}

constexpr uint32_t numberField(uint32_t tag)
{
    return protozero::tag_and_type(tag, protozero::pbf_wire_type::varint);
}

QByteArray bytesOf(protozero::pbf_reader& reader)
{
    // The view only points into the payload, so the bytes are copied out.
    const protozero::data_view view = reader.get_view();
    return {view.data(), qsizetype(view.size())};
}

/// The name of an enumeration's value. The first stands for "not given".
QString nameIn(const QStringList& names, protozero::pbf_reader& reader)
{
    // With the names "", "6" and "8", the value 2 gives "8" and 9 gives "unknown", which keeps a
    // value that isn't listed apart from one that wasn't given.
    return names.value(reader.get_int64(), "unknown");
}

Totp::Spelling readAccount(protozero::pbf_reader reader)
{
    Totp::Spelling account;
    bool counted = false;
    while (reader.next()) {
        switch (reader.tag_and_type()) {
        case bytesField(1):
            // The secret is raw bytes here, while a Spelling holds it as text.
            account.key = Base32::encode(bytesOf(reader));
            break;
        case bytesField(2):
            account.account = QString::fromUtf8(bytesOf(reader));
            break;
        case bytesField(3):
            account.issuer = QString::fromUtf8(bytesOf(reader));
            break;
        case numberField(4):
            account.algorithm = nameIn({"", "SHA1", "SHA256", "SHA512"}, reader);
            break;
        case numberField(5):
            account.digits = nameIn({"", "6", "8"}, reader);
            break;
        case numberField(6):
            account.type = nameIn({"", "hotp", "totp"}, reader);
            break;
        case numberField(7):
            counted = reader.get_int64() != 0;
            break;
        default:
            // The reader needs each value to be read or skipped before it can go on to the next
            // field.
            reader.skip();
        }
    }
    // Decided after the loop, because the fields may come in any order. A type that was given wins
    // over the counter.
    if (counted && account.type.isEmpty())
        account.type = "hotp";
    return account.withLabel(account.account);
}

}  // namespace

void readTransferCode(const Link& link, Export& found)
{
    const ZelkError damaged = unreadableExport("that transfer QR code is damaged. show it again and scan it once more");
    // A plus sign that nobody escaped has been read as a blank.
    const QByteArray base64 = link.query["data"].toLatin1().replace(' ', '+');
    // Without this option, characters that aren't base64 would be passed over, and a damaged code
    // could yield wrong secrets.
    const auto payload = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!payload)
        throw damaged;
    try {
        protozero::pbf_reader reader(payload.decoded.constData(), size_t(payload.decoded.size()));
        while (reader.next(1, protozero::pbf_wire_type::length_delimited)) {
            // Stays outside the function given to addToken, so that reading the account isn't part
            // of what is tried and counted there.
            const Totp::Spelling account = readAccount(reader.get_message());
            found.addToken([&] { return Totp::from(account); });
        }
    } catch (const protozero::exception&) {
        throw damaged;
    }
}

}  // namespace zelk::service
