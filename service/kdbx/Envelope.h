// The outside of a KDBX 4 file: its header, then the encrypted payload in authenticated blocks.
#pragma once

#include "service/kdbx/Header.h"
#include "service/kdbx/Key.h"

namespace zelk::service::kdbx {

struct Envelope {
    /// Tells a wrong key ("unlock_failed") from a file that is "damaged" or "unsupported".
    static Envelope open(const QByteArray& file, Key& key);
    /// The file, under a seed and an IV of its own.
    QByteArray seal(Key& key) const;

    Settings settings;
    Bytes payload;
};

}  // namespace zelk::service::kdbx
