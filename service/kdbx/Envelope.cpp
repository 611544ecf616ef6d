/*
 * Turns the bytes of a file into settings and a payload, and back. Opening checks the header's
 * digest, then its MAC, then the MAC of each block, and only then decrypts and unpacks. Sealing
 * packs, encrypts and then signs the blocks, so the MACs cover encrypted bytes. Both make one
 * FileKeys from the header's seed and the stretched key, and everything after the header's digest
 * depends on it.
 */
#include "service/kdbx/Envelope.h"

#include "service/kdbx/Gzip.h"

#include <botan/cipher_mode.h>

namespace zelk::service::kdbx {
namespace {

constexpr size_t digestSize = 32;
constexpr size_t blockSize = size_t(1) << 20;

/// The keys of one save.
class FileKeys {
public:
    FileKeys(const Header& header, Key& key)
        : m_header(header)
        , m_cipherKey(sha256({header.masterSeed, key.stretched(header.settings.kdf)}))
        , m_macKey(sha512({header.masterSeed, key.stretched(header.settings.kdf), littleEndian<uint8_t>(1)}))
    {
    }

    // Blocks count up from 0, so the largest index stays free and the header gets a MAC key that
    // no block shares.
    Bytes headerMac(ByteView header) const { return hmacSha256(macKeyAt(UINT64_MAX), {header}); }

    Bytes blockMac(uint64_t index, ByteView block) const
    {
        // With its index and length signed too, a block that was moved to another place fails even
        // though its bytes are unchanged.
        return hmacSha256(macKeyAt(index), {littleEndian(index), littleEndian(uint32_t(block.size())), block});
    }

    void crypt(Bytes& bytes, Botan::Cipher_Dir direction) const
    {
        const auto mode = Botan::Cipher_Mode::create_or_throw(m_header.settings.cipher.mode, direction);
        mode->set_key(m_cipherKey);
        mode->start(m_header.iv);
        mode->finish(bytes);
    }

private:
    Bytes macKeyAt(uint64_t index) const { return sha512({littleEndian(index), m_macKey}); }

    // Borrowed, so the header must outlive the keys.
    const Header& m_header;
    Bytes m_cipherKey;
    Bytes m_macKey;
};

Bytes readBlocks(ByteReader& reader, const FileKeys& keys)
{
    Bytes contents;
    for (uint64_t index = 0;; ++index) {
        const ByteView mac = reader.take(digestSize);
        const ByteView block = reader.sized();
        // The closing empty block is checked like the others, so the end of the contents is signed
        // as well as their bytes.
        if (!sameBytes(mac, keys.blockMac(index, block)))
            throw damaged("its contents fail their check");
        if (block.empty())
            return contents;
        append(contents, block);
    }
}

void appendBlocks(Bytes& out, ByteView contents, const FileKeys& keys)
{
    ByteReader reader(contents);
    for (uint64_t index = 0;; ++index) {
        // Contents of 2.5 MiB give blocks of 1 MiB, 1 MiB and 0.5 MiB, then an empty one, which
        // readBlocks needs as its end mark. Empty contents give that one alone.
        const ByteView block = reader.take(std::min(blockSize, reader.rest().size()));
        append(out, keys.blockMac(index, block));
        appendSized(out, block);
        if (block.empty())
            return;
    }
}

}  // namespace

Envelope Envelope::open(const QByteArray& file, Key& key)
{
    ByteReader reader(viewOf(file));
    const Header header = Header::read(reader);
    // The checks run over the bytes as they were read, since writing the header anew might order
    // or fill its fields differently.
    const ByteView headerBytes = viewOf(file).first(size_t(file.size()) - reader.rest().size());
    if (!sameBytes(reader.take(digestSize), sha256({headerBytes})))
        throw damaged("its header fails its check");

    const FileKeys keys(header, key);
    if (!sameBytes(reader.take(digestSize), keys.headerMac(headerBytes))) {
        // A first block that this key signed shows that the key is right, and the header's signature is not.
        const ByteView mac = reader.take(digestSize);
        if (sameBytes(mac, keys.blockMac(0, reader.sized())))
            throw damaged("its header fails its check");
        throw wrongKey();
    }

    Bytes contents = readBlocks(reader, keys);
    try {
        keys.crypt(contents, Botan::DECRYPTION);
    } catch (const Botan::Exception&) {
        throw damaged("it can't be decrypted");
    }
    return {header.settings, header.settings.compressed ? gunzip(contents) : std::move(contents)};
}

QByteArray Envelope::seal(Key& key) const
{
    const Header header{settings, randomBytes(32), randomBytes(settings.cipher.ivSize)};
    const FileKeys keys(header, key);
    Bytes contents = settings.compressed ? gzip(payload) : payload;
    keys.crypt(contents, Botan::ENCRYPTION);

    const Bytes headerBytes = header.write();
    Bytes file = joined({headerBytes, sha256({headerBytes}), keys.headerMac(headerBytes)});
    appendBlocks(file, contents, keys);
    return QByteArrayView(file).toByteArray();
}

}  // namespace zelk::service::kdbx
