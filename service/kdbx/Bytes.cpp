/*
 * Writes the length-prefixed records of a KDBX file at the end of a buffer, and reads them back
 * through ByteReader::take, by which every read moves forward.
 */
#include "service/kdbx/Bytes.h"

namespace zelk::service::kdbx {

Bytes copyOf(ByteView bytes)
{
    return joined({bytes});
}

Bytes joined(std::initializer_list<ByteView> pieces)
{
    Bytes all;
    for (const ByteView piece : pieces)
        append(all, piece);
    return all;
}

// The bytes must not be a view into `out` itself, which may move its memory as it grows.
void append(Bytes& out, ByteView bytes)
{
    out.insert(out.end(), bytes.data(), bytes.data() + bytes.size());
}

void appendSized(Bytes& out, ByteView bytes)
{
    // Three bytes are written as 03 00 00 00 and then the bytes themselves.
    append(out, littleEndian(uint32_t(bytes.size())));
    append(out, bytes);
}

void appendField(Bytes& out, uint8_t type, ByteView bytes)
{
    out.push_back(type);
    appendSized(out, bytes);
}

ByteView ByteReader::take(size_t count)
{
    // The count may be a length that the file itself states, and first() is undefined beyond the
    // end. Taking exactly what is left is fine.
    if (count > m_rest.size())
        throw damaged("it ends too early");
    const ByteView taken = m_rest.first(count);
    m_rest = m_rest.subspan(count);
    return taken;
}

}  // namespace zelk::service::kdbx
