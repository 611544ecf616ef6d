// A login or a 2FA code that the service found in an export, offered for import.
#pragma once

#include "core/Json.h"

namespace zelk {

/// What the list shows of a candidate of either kind.
struct Candidate {
    QString title;
    QString detail;
    std::optional<QString> site;
    QString iconName;
    /// The vault has it already, so it cannot be picked.
    bool exists = false;
};

struct LoginCandidate : Candidate {
    /// Names the login within the text it came from.
    using Key = qint64;

    std::optional<Key> key;
    bool has2FA = false;

    static std::optional<LoginCandidate> decode(const Json& json);
};

struct CodeCandidate : Candidate {
    /// Its otpauth link.
    using Key = QString;

    std::optional<Key> key;
    QString code;
    /// What goes back to the service when it is picked.
    QJsonObject reduced;

    static std::optional<CodeCandidate> decode(const Json& json);
};

}  // namespace zelk
