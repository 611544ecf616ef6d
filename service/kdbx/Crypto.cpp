/*
 * Feeds pieces of data in order into one of Botan's functions, so that callers needn't join them
 * first. create_or_throw throws when Botan was built without the algorithm.
 */
#include "service/kdbx/Crypto.h"

#include <botan/hash.h>
#include <botan/mac.h>
#include <botan/system_rng.h>

namespace zelk::service::kdbx {
namespace {

// Hashes and keyed hashes share this base class. The borders between pieces leave no trace: "ab"
// and "c" give the same result as "a" and "bc".
Bytes digest(Botan::Buffered_Computation& function, std::initializer_list<ByteView> pieces)
{
    for (const ByteView piece : pieces)
        function.update(piece.data(), piece.size());
    return function.final();
}

}  // namespace

Bytes sha256(std::initializer_list<ByteView> pieces)
{
    return digest(*Botan::HashFunction::create_or_throw("SHA-256"), pieces);
}

Bytes sha512(std::initializer_list<ByteView> pieces)
{
    return digest(*Botan::HashFunction::create_or_throw("SHA-512"), pieces);
}

Bytes hmacSha256(ByteView key, std::initializer_list<ByteView> pieces)
{
    const auto mac = Botan::MessageAuthenticationCode::create_or_throw("HMAC(SHA-256)");
    // The key has to be set before the first update, or Botan throws.
    mac->set_key(key.data(), key.size());
    return digest(*mac, pieces);
}

Bytes randomBytes(size_t count)
{
    return Botan::system_rng().random_vec(count);
}

bool sameBytes(ByteView left, ByteView right)
{
    // The sizes are compared first, because the comparison reads left.size() bytes on both sides.
    return left.size() == right.size() && Botan::constant_time_compare(left.data(), right.data(), left.size());
}

}  // namespace zelk::service::kdbx
