// One vault entry as the service reports it. It never carries a secret: those are fetched one at a time.
#pragma once

#include "core/Json.h"
#include "model/CardInfo.h"
#include "model/Code.h"
#include "model/Kind.h"

namespace zelk {

/// An entry's 2FA setup.
struct TotpInfo {
    std::optional<QString> issuer;
    std::optional<QString> account;
    qint64 period = Code::usualPeriod;  // in seconds, always positive

    static std::optional<TotpInfo> decode(const std::optional<Json>& json);
    bool operator==(const TotpInfo&) const = default;
};

/// The user's grant that agents may use an entry without asking.
struct Bypass {
    QDateTime at;
    std::optional<QDateTime> until;  // none: until the user turns it off
    QString auth;
    QString statement;
    std::optional<QString> askedBy;
    std::optional<QString> reason;

    static std::optional<Bypass> decode(const std::optional<Json>& json);
    bool operator==(const Bypass&) const = default;
};

struct Entry {
    QString id;
    QString name;
    QString kind = "login";  // as it came; see knownKind()
    std::optional<CardInfo> card;
    std::optional<QString> username;
    QStringList sites;
    QStringList apps;
    QStringList folders;  // empty: any folder
    QStringList agents;  // empty: any agent
    QString policy = "ask";
    bool scripts = false;
    bool quiet = false;
    bool hasPassword = false;
    std::optional<TotpInfo> totp;
    QStringList fields;
    bool library = false;  // a 2FA code that belongs to no login
    std::optional<QString> twoFactor;
    std::optional<QDateTime> modified;
    std::optional<Bypass> bypass;
    bool secret = false;
    QStringList commands;
    std::optional<QString> value;

    /// None without an id and a name.
    static std::optional<Entry> decode(const Json& json);

    /// A kind that we don't know counts as a login.
    Kind knownKind() const { return kindFrom(kind).value_or(Kind::login); }
    /// Whether a bypass is in force at this moment.
    bool bypassed() const;
    /// "bypass" while one lasts, else the policy.
    QString access() const;

    bool operator==(const Entry&) const = default;
};

/// An entry in the trash.
struct Trashed {
    Entry entry;
    std::optional<QDateTime> deleted;

    static std::optional<Trashed> decode(const Json& json);
    bool operator==(const Trashed&) const = default;
};

}  // namespace zelk
