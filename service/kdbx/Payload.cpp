/*
 * Converts between the bytes of a vault's inside and its XML tree with attachments. Reading takes
 * the header fields, parses the rest as XML and runs the protected values through the stream
 * cipher that the header names; writing does the same in reverse under a fresh key. Both go
 * through toggleProtection, which must meet the protected values in the same order each time, as
 * they share one continuous key stream.
 */
#include "service/kdbx/Payload.h"

#include "service/kdbx/Crypto.h"
#include "service/kdbx/Xml.h"

#include <botan/stream_cipher.h>

namespace zelk::service::kdbx {
namespace {

enum Field : uint8_t { endOfHeader = 0, streamField = 1, streamKeyField = 2, attachmentField = 3 };
enum Stream : uint32_t { salsa20 = 2, chaCha20 = 3 };

// Line ends and a value of nothing but blanks are kept as they are.
constexpr unsigned parseOptions = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata_single;
// Far beyond any real vault, and shallow enough for code that recurses over the tree.
constexpr int deepestNesting = 256;

std::unique_ptr<Botan::StreamCipher> streamOf(uint32_t stream, ByteView key)
{
    if (stream != salsa20 && stream != chaCha20)
        throw unsupported("zelk doesn't know how the vault file protects its passwords");
    // Laid out as key, then nonce. SHA-512 gives 64 bytes, of which ChaCha20 uses 32 and the next
    // 12; for Salsa20 the 32 bytes of SHA-256 are followed by 8 fixed ones.
    const Bytes keyAndIv =
        stream == chaCha20 ? sha512({key}) : joined({sha256({key}), littleEndian<uint64_t>(0x2A5D20974B0930E8)});
    auto cipher = Botan::StreamCipher::create_or_throw(stream == chaCha20 ? "ChaCha(20)" : "Salsa20");
    cipher->set_key(keyAndIv.data(), 32);
    cipher->set_iv(keyAndIv.data() + 32, stream == chaCha20 ? 12 : 8);
    return cipher;
}

/// Runs the protected values through the stream in document order: doing it twice undoes it.
void toggleProtection(pugi::xml_node parent, Botan::StreamCipher& stream, int depth = 0)
{
    if (depth > deepestNesting)
        throw damaged("its groups are nested too deeply");
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (isProtected(node)) {
            QByteArray value = QByteArray::fromBase64(node.child_value());
            // Each value uses up as many bytes of the stream as it is long, so skipping or
            // reordering one would garble all that follow.
            stream.cipher1(reinterpret_cast<uint8_t*>(value.data()), size_t(value.size()));
            node.text() = value.toBase64().constData();
        } else {
            toggleProtection(node, stream, depth + 1);
        }
    }
}

struct XmlSink final : pugi::xml_writer {
    /// An XML reader turns a bare carriage return into a line feed, and pugixml doesn't escape it.
    void write(const void* data, size_t size) override
    {
        QByteArrayView rest(static_cast<const char*>(data), qsizetype(size));
        // Copies up to each carriage return and puts the reference in its place: a, CR, b becomes
        // a&#13;b.
        for (qsizetype at = 0; (at = rest.indexOf('\r')) >= 0; rest = rest.sliced(at + 1))
            bytes.append(rest.first(at)).append("&#13;");
        bytes.append(rest);
    }

    // Written here, which is why Payload::write saves the tree without a declaration.
    QByteArray bytes = R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>)";
};

}  // namespace

Payload Payload::read(ByteView bytes)
{
    Payload payload;
    ByteReader reader(bytes);
    QHash<uint8_t, ByteView> fields;
    // A repeated field replaces the earlier one, except that attachments are also collected, in
    // the order that entries count them by.
    while (!fields.contains(endOfHeader)) {
        const auto type = reader.number<uint8_t>();
        fields[type] = reader.sized();
        if (type == attachmentField)
            payload.attachments.push_back(copyOf(fields[type]));
    }

    const ByteView xml = reader.rest();
    if (!payload.xml.load_buffer(xml.data(), xml.size(), parseOptions, pugi::encoding_utf8))
        throw damaged("its contents can't be read");
    toggleProtection(payload.xml, *streamOf(numberIn<uint32_t>(fields[streamField]), fields[streamKeyField]));
    return payload;
}

Bytes Payload::write()
{
    const Bytes streamKey = randomBytes(64);
    Bytes header;
    appendField(header, streamField, littleEndian<uint32_t>(chaCha20));
    appendField(header, streamKeyField, streamKey);
    for (const Bytes& attachment : attachments)
        appendField(header, attachmentField, attachment);
    appendField(header, endOfHeader, {});

    XmlSink sink;
    toggleProtection(xml, *streamOf(chaCha20, streamKey));
    xml.save(sink, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // Brings the plain values back. It takes a new cipher with the same key, since the first one's
    // stream has already advanced.
    toggleProtection(xml, *streamOf(chaCha20, streamKey));
    return joined({header, viewOf(sink.bytes)});
}

}  // namespace zelk::service::kdbx
