// The unencrypted front of a KDBX 4 file.
#pragma once

#include "service/kdbx/Kdf.h"

namespace zelk::service::kdbx {

struct Cipher {
    const char* uuid;
    const char* mode;  // as Botan names it
    size_t ivSize;
};
inline constexpr Cipher aesCipher{"31c1f2e6bf714350be5805216afc5aff", "AES-256/CBC/PKCS7", 16};
inline constexpr Cipher chaChaCipher{"d6038a2b8b6f4cb5a524339a31dbb59a", "ChaCha(20)", 12};
inline constexpr Cipher twofishCipher{"ad68f29f576f4bb9a36ad47af965346c", "Twofish/CBC/PKCS7", 16};

/// What a file keeps from one save to the next, whichever application chose it.
struct Settings {
    uint16_t minorVersion = 0;
    Cipher cipher = aesCipher;
    bool compressed = true;
    Kdf kdf;
    Bytes publicData;
};

struct Header {
    static Header read(ByteReader& reader);
    Bytes write() const;

    Settings settings;
    Bytes masterSeed;
    Bytes iv;
};

}  // namespace zelk::service::kdbx
