// Botan's hashes and randomness, in the shape that the file format uses them.
#pragma once

#include "service/kdbx/Bytes.h"

namespace zelk::service::kdbx {

Bytes sha256(std::initializer_list<ByteView> pieces);
Bytes sha512(std::initializer_list<ByteView> pieces);
Bytes hmacSha256(ByteView key, std::initializer_list<ByteView> pieces);
Bytes randomBytes(size_t count);

/// Compares in constant time.
bool sameBytes(ByteView left, ByteView right);

}  // namespace zelk::service::kdbx
