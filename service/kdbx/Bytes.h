// Bytes that are wiped when they are freed, and the little-endian records that a KDBX file is made of.
#pragma once

#include "service/Errors.h"

#include <QByteArray>
#include <botan/secmem.h>

#include <concepts>
#include <span>

namespace zelk::service::kdbx {

using Bytes = Botan::secure_vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView viewOf(QByteArrayView bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())};
}

Bytes copyOf(ByteView bytes);
Bytes joined(std::initializer_list<ByteView> pieces);
void append(Bytes& out, ByteView bytes);

template <std::unsigned_integral Number>
std::array<uint8_t, sizeof(Number)> littleEndian(Number number)
{
    std::array<uint8_t, sizeof(Number)> bytes{};
    for (size_t place = 0; place < bytes.size(); ++place)
        bytes[place] = uint8_t(number >> (8 * place));
    return bytes;
}

template <std::unsigned_integral Number>
Number numberIn(ByteView bytes)
{
    if (bytes.size() != sizeof(Number))
        throw damaged("a number has the wrong size");
    Number number = 0;
    for (size_t place = 0; place < bytes.size(); ++place)
        number |= Number(Number(bytes[place]) << (8 * place));
    return number;
}

/// Appends the bytes behind their 32-bit length.
void appendSized(Bytes& out, ByteView bytes);
/// Appends a type byte, then the bytes behind their length.
void appendField(Bytes& out, uint8_t type, ByteView bytes);

/// Reads from the front. Running past the end is a damaged file.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes)
        : m_rest(bytes)
    {
    }

    ByteView take(size_t count);
    ByteView sized() { return take(number<uint32_t>()); }
    ByteView rest() const { return m_rest; }

    template <std::unsigned_integral Number>
    Number number()
    {
        return numberIn<Number>(take(sizeof(Number)));
    }

private:
    ByteView m_rest;
};

}  // namespace zelk::service::kdbx
