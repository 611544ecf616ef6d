#include "model/Entry.h"

#include "core/Clock.h"

namespace zelk {

std::optional<TotpInfo> TotpInfo::decode(const std::optional<Json>& json)
{
    if (!json)
        return std::nullopt;
    return TotpInfo{.issuer = json->text("issuer"), .account = json->text("account"), .period = Code::periodIn(*json)};
}

std::optional<Bypass> Bypass::decode(const std::optional<Json>& json)
{
    const std::optional<QDateTime> at = json ? json->date("at") : std::nullopt;
    if (!at)
        return std::nullopt;
    return Bypass{
        .at = *at,
        .until = json->date("until"),
        .auth = json->text("auth", "touch_id"),
        .statement = json->text("statement", {}),
        .askedBy = json->text("asked_by"),
        .reason = json->text("reason"),
    };
}

std::optional<Entry> Entry::decode(const Json& json)
{
    std::optional<QString> id = json.text("id");
    std::optional<QString> name = json.text("name");
    if (!id || !name)
        return std::nullopt;
    return Entry{
        .id = std::move(*id),
        .name = std::move(*name),
        .kind = json.text("kind", QStringLiteral("login")),
        .card = CardInfo::decode(json.object("card")),
        .username = json.text("username"),
        .sites = json.texts("sites"),
        .apps = json.texts("apps"),
        .folders = json.texts("folders"),
        .agents = json.texts("agents"),
        .policy = json.text("policy", QStringLiteral("ask")),
        .scripts = json.flag("scripts", false),
        .quiet = json.flag("quiet", false),
        .hasPassword = json.flag("has_password", false),
        .totp = TotpInfo::decode(json.object("totp")),
        .fields = json.texts("fields"),
        .library = json.flag("library", false),
        .twoFactor = json.text("two_factor"),
        .modified = json.date("modified"),
        .bypass = Bypass::decode(json.object("bypass")),
        .secret = json.flag("secret", false),
        .commands = json.texts("commands"),
        .value = json.text("value"),
    };
}

bool Entry::bypassed() const
{
    return bypass && (!bypass->until || *bypass->until > Clock::now());
}

QString Entry::access() const
{
    return bypassed() ? QStringLiteral("bypass") : policy;
}

std::optional<Trashed> Trashed::decode(const Json& json)
{
    std::optional<Entry> entry = Entry::decode(json);
    if (!entry)
        return std::nullopt;
    return Trashed{.entry = std::move(*entry), .deleted = json.date("deleted")};
}

}  // namespace zelk
