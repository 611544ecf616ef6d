// A time-based 2FA secret (RFC 6238), and the otpauth link that carries one.
#pragma once

#include "core/ZelkError.h"

#include <QDateTime>

#include <optional>

namespace zelk::service {

struct Totp {
    /// A secret as links and exports spell it. An empty text stands for the usual value.
    struct Spelling {
        /// With the account, and the issuer if there is none yet, taken from a label like "Issuer:account".
        Spelling withLabel(const QString& label) const;

        QString type;
        QString key;
        QString algorithm;
        QString digits;
        QString period;
        QString issuer;
        QString account;
    };

    /// Both fail with a `ZelkError` that says why, rather than yield a secret whose codes would be wrong.
    static Totp from(const Spelling& spelling);
    static Totp parse(const QString& keyOrLink);
    static std::optional<Totp> tryParse(const QString& keyOrLink);

    QString code(const QDateTime& time) const;
    QString link() const;
    /// The same secret, with these names in place of those that it lacks.
    Totp orNamed(const QString& otherIssuer, const QString& otherAccount) const;
    /// Equal for two secrets that give the same codes, whatever they are called.
    QString identity() const;

    QByteArray key;
    QString algorithm = "SHA1";  // or "SHA256", "SHA512"
    int digits = 6;
    int period = 30;
    QString issuer;
    QString account;
};

}  // namespace zelk::service
