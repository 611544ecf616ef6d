// How a password is stretched into a file's key, as the file's header states it.
#pragma once

#include "service/kdbx/Bytes.h"

namespace zelk::service::kdbx {

struct Kdf {
    enum class Algorithm { argon2d, argon2id, aes };

    /// For a new vault. A recovery key holds 125 random bits, so stretching it adds little.
    static Kdf light();
    /// Refuses settings that would take more memory or time than any real vault asks for.
    static Kdf read(ByteView parameters);
    Bytes write() const;

    Bytes stretch(const Bytes& key) const;
    /// Takes hundredths of a second, as zelk's own settings do, rather than the second that others aim for.
    bool isQuick() const;

    bool operator==(const Kdf&) const = default;

    Algorithm algorithm = Algorithm::argon2id;
    Bytes salt;
    uint64_t rounds = 0;
    uint64_t memory = 0;  // in bytes; Argon2 only
    uint32_t lanes = 0;  // Argon2 only
};

}  // namespace zelk::service::kdbx
