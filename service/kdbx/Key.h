// A vault's password, hashed. It remembers its last stretching, so that saving does not pay for one.
#pragma once

#include "service/kdbx/Crypto.h"
#include "service/kdbx/Kdf.h"

namespace zelk::service::kdbx {

class Key {
public:
    explicit Key(const QString& password)
        : m_composite(sha256({sha256({viewOf(password.toUtf8())})}))
    {
    }

    /// Whether `stretched` answers at once.
    bool holds(const Kdf& kdf) const { return m_kdf == kdf; }
    /// What a stretching elsewhere starts from.
    const Bytes& composite() const { return m_composite; }
    /// Keeps what a stretching elsewhere made of `composite()`.
    void remember(const Kdf& kdf, Bytes stretched)
    {
        m_stretched = std::move(stretched);
        m_kdf = kdf;
    }

    const Bytes& stretched(const Kdf& kdf)
    {
        if (m_kdf != kdf) {
            m_stretched = kdf.stretch(m_composite);
            m_kdf = kdf;
        }
        return m_stretched;
    }

private:
    Bytes m_composite;
    std::optional<Kdf> m_kdf;
    Bytes m_stretched;
};

}  // namespace zelk::service::kdbx
