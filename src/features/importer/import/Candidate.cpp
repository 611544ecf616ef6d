#include "features/importer/import/Candidate.h"

#include "core/Strings.h"

namespace zelk {
namespace {

Candidate shown(const Json& json, const std::optional<QString>& name, const char* unnamed, const QString& detail)
{
    // A missing flag counts as new. For an existing one, "already in zelk" takes the place of the
    // detail.
    const bool exists = json.flag("exists", false);
    return {.title = name.value_or(unnamed),
        .detail = exists ? "already in zelk" : detail,
        .site = json.text("site"),
        .iconName = name.value_or("?"),
        .exists = exists};
}

QJsonObject reduce(const Json& token)
{
    QJsonObject reduced;
    for (const char* key : {"issuer", "account", "uri", "site", "username"}) {
        // Absent and null fields are left out, so the object sent back holds no nulls.
        if (const QJsonValue value = token.value(key); !value.isUndefined() && !value.isNull())
            reduced.insert(QLatin1StringView(key), value);
    }
    return reduced;
}

}  // namespace

std::optional<LoginCandidate> LoginCandidate::decode(const Json& json)
{
    const QString detail = present({json.text("username"), json.text("site")}).join(", ");
    return LoginCandidate{
        shown(json, json.text("name"), "?", detail), json.integer("index"), json.flag("has_2fa", false)};
}

std::optional<CodeCandidate> CodeCandidate::decode(const Json& json)
{
    const std::optional<QString> issuer = json.text("issuer");
    const std::optional<QString> account = json.text("account");
    // The title is the issuer, else the account, else "2FA".
    return CodeCandidate{shown(json, issuer ? issuer : account, "2FA", account.value_or(json.text("site", ""))),
        json.text("uri"), json.text("code", ""), reduce(json)};
}

}  // namespace zelk
