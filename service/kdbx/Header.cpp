/*
 * Reads and writes the header's fixed start and the typed, sized fields after it. Reading gathers
 * the fields by type in whatever order they come and only then interprets them, so a missing one
 * shows up as an empty value. Writing uses one fixed order and leaves the key derivation settings
 * to Kdf.
 */
#include "service/kdbx/Header.h"

namespace zelk::service::kdbx {
namespace {

constexpr uint64_t signature = 0xB54BFB67'9AA2D903;
constexpr uint16_t majorVersion = 4;

enum Field : uint8_t {
    endOfHeader = 0,
    cipherField = 2,
    compressionField = 3,
    masterSeedField = 4,
    ivField = 7,
    kdfField = 11,
    publicDataField = 12,
};

Cipher cipherOf(ByteView uuid)
{
    for (const Cipher& cipher : {aesCipher, chaChaCipher, twofishCipher}) {
        if (QByteArray::fromHex(cipher.uuid) == QByteArrayView(uuid))
            return cipher;
    }
    throw unsupported("zelk doesn't know the vault file's cipher");
}

}  // namespace

Header Header::read(ByteReader& reader)
{
    if (reader.number<uint64_t>() != signature)
        throw damaged("it isn't a KeePass file");
    const auto minorVersion = reader.number<uint16_t>();
    if (reader.number<uint16_t>() != majorVersion)
        throw unsupported("the vault file isn't in the KDBX 4 format. save it as KDBX 4 in your KeePass application");

    QHash<uint8_t, ByteView> fields;
    // The end field has a size and a value like the rest, and both are consumed, so the reader
    // then stands right behind the header, where Envelope::open takes the digest. A type that
    // comes twice keeps its later value.
    while (!fields.contains(endOfHeader)) {
        const auto type = reader.number<uint8_t>();
        fields[type] = reader.sized();
    }

    Header header{.masterSeed = copyOf(fields[masterSeedField]), .iv = copyOf(fields[ivField])};
    header.settings = {
        .minorVersion = minorVersion,
        .cipher = cipherOf(fields[cipherField]),
        .compressed = numberIn<uint32_t>(fields[compressionField]) != 0,
        .kdf = Kdf::read(fields[kdfField]),
        .publicData = copyOf(fields[publicDataField]),
    };
    // An absent field has size 0 and fails here. The IV's size hangs on the cipher: 12 bytes for
    // ChaCha20, 16 for the other two.
    if (header.masterSeed.size() != 32 || header.iv.size() != header.settings.cipher.ivSize)
        throw damaged("its header is incomplete");
    return header;
}

Bytes Header::write() const
{
    Bytes out = joined({littleEndian(signature), littleEndian(settings.minorVersion), littleEndian(majorVersion)});
    appendField(out, cipherField, viewOf(QByteArray::fromHex(settings.cipher.uuid)));
    appendField(out, compressionField, littleEndian(uint32_t(settings.compressed)));
    appendField(out, masterSeedField, masterSeed);
    appendField(out, ivField, iv);
    appendField(out, kdfField, settings.kdf.write());
    if (!settings.publicData.empty())
        appendField(out, publicDataField, settings.publicData);
    appendField(out, endOfHeader, viewOf("\r\n\r\n"));
    return out;
}

}  // namespace zelk::service::kdbx
