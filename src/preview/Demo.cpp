// Every value here is invented; none is a real credential.
#include "preview/Demo.h"

namespace zelk {
namespace {

// The names between double braces are the blanks. They have to match the names that `accountBlank`
// and `passwordBlank` put in the request that carries this line.
constexpr auto storeCredentials = "xcrun notarytool store-credentials zelk-notary --apple-id {{apple id}} --team-id "
                                  "A1B2C3D4E5 --password {{app-specific password}}";
// Uses the same two blanks as `storeCredentials`. The step "command-elsewhere" shows this line and
// lists `storeCredentials` in its password blank, under "elsewhere".
constexpr auto submitRelease = "xcrun notarytool submit build/Zelk.dmg --apple-id {{apple id}} --team-id "
                               "A1B2C3D4E5 --password {{app-specific password}} --wait";

// An unsaved blank is a name and nothing more. A saved one also carries its value in the open,
// which `passwordBlank` does not do for the password.
QJsonObject accountBlank(bool saved)
{
    if (!saved)
        return {{"name", "apple id"}};
    return {{"name", "apple id"}, {"saved", true}, {"value", "ada@example.test"}};
}

// `more` is the caller's own copy, and both names are inserted last, so a caller can add fields
// but cannot override "name" or "secret". For example, `{{"saved", true}}` comes back with three
// fields: name, saved and secret.
QJsonObject passwordBlank(QJsonObject more = {})
{
    more.insert("name", "app-specific password");
    more.insert("secret", true);
    return more;
}

}  // namespace

Demo::Demo(QList<Entry> entries, const QString& preferredName, bool clean)
    : m_entries(std::move(entries))
    , m_preferredName(preferredName)
    , m_clean(clean)
{
}

// The lookups below, and `codeEntry`, end here. The result is a copy of the entry, so it stays
// valid apart from the list.
std::optional<Entry> Demo::first(const std::function<bool(const Entry&)>& matches) const
{
    // Where several entries match, the earliest in the list wins, so the order in which the
    // entries were passed in decides what a step shows.
    const auto found = std::ranges::find_if(m_entries, matches);
    return found == m_entries.end() ? std::nullopt : std::optional(*found);
}

// The name must match exactly, including case: "github" does not find "GitHub".
std::optional<Entry> Demo::named(const QString& name) const
{
    return first([&](const Entry& entry) { return entry.name == name; });
}

std::optional<Entry> Demo::ofKind(const QString& kind) const
{
    return first([&](const Entry& entry) { return entry.kind == kind; });
}

// Entries of kind "value" come in two sorts, told apart by their secret flag. `ofKind("value")`
// would take the first of either sort.
std::optional<Entry> Demo::value(bool secret) const
{
    return first([&](const Entry& entry) { return entry.kind == u"value" && entry.secret == secret; });
}

std::optional<Entry> Demo::demoEntry() const
{
    const std::optional<Entry> preferred = named(m_preferredName);
    // The preferred entry is taken even if it is a library one; only the fallback leaves those
    // out. The result is empty when the name is not found and no other entry qualifies.
    return preferred ? preferred : first(std::not_fn(&Entry::library));
}

std::optional<Demo::Request> Demo::request(const QString& step) const
{
    // The whole table is built on each call, so the lookups by `idOf` and `change` run whichever
    // step is asked for. A vault without an entry named AWS or Hetzner still gets those requests,
    // with the id of a default `Entry`.
    const QMap<QString, Request> requests{
        {"command",
            command("~/website", "sudo networksetup -setdnsservers Wi-Fi 1.1.1.1 1.0.0.1 && dscacheutil -flushcache",
                {}, "you asked me to switch Wi-Fi DNS to Cloudflare and flush the cache")},
        {"command-fill",
            command("~/zelk", storeCredentials, {accountBlank(false), passwordBlank()},
                "zelk's releases get notarized with this. you make the password at account.apple.com")},
        {"command-elsewhere",
            command("~/zelk", submitRelease,
                {accountBlank(true), passwordBlank({{"elsewhere", QJsonArray{storeCredentials}}})},
                "sends the release to Apple to be notarized.")},
        {"command-saved",
            command("~/zelk", storeCredentials, {accountBlank(true), passwordBlank({{"saved", true}})},
                "zelk's releases get notarized with this.")},
        {"site",
            {"approve_site",
                {{"entry", "AWS"}, {"entry_id", idOf("AWS")}, {"site", "eu-north-1.signin.aws.amazon.com"},
                    {"domain", "amazon.com"}, {"known", QJsonArray{"signin.aws.amazon.com"}}, {"agent", "claude"},
                    {"what", "login"},
                    {"reason",
                        note("the AWS console now signs in on a regional address, so the saved site doesn't match")}}}},
        {"browser",
            {"approve_browser",
                {{"name", "Vivaldi"}, {"bundle", "com.vivaldi.Vivaldi"}, {"team", "PREVIEW00"},
                    {"signer", "PREVIEW Vivaldi Technologies AS"}, {"path", "/Applications/Vivaldi.app"}}}},
        {"change",
            change(
                "change its password", {{"field", "password"}, {"value", "demo-Kq7v-Xm3t-Rw9pZ"}, {"secret", true}})},
        {"change-key",
            change("change its key",
                {{"field", "key"}, {"value", "sk-demo-not-a-real-key-0123456789-abcdefghijklmnopq"},
                    {"secret", true}})},
        {"change-2fa",
            change(
                "replace its 2FA secret", {{"field", "2FA secret"}, {"label", "from the QR code for GitHub, octo"}})},
        {"bypass",
            {"consent_bypass",
                {{"entry", "Hetzner"}, {"entry_id", idOf("Hetzner")}, {"sites", QJsonArray{"accounts.hetzner.com"}},
                    {"agent", "claude"}, {"hours", 72},
                    {"reason",
                        note(
                            "you said you're travelling this weekend and want me to restart the box if it goes down")}}}},
        {"request",
            {"save_dialog",
                {{"name", "github"}, {"site", "github.com"}, {"username", "octo"},
                    {"needs", QJsonArray{"password", "totp"}},
                    {"note", note("your github session expired; i need to log back in to push the release")},
                    {"agent", "claude"}}}},
    };
    // Indexing a constant map with an unknown key would give a default `Request` with an empty op.
    // Checking first lets the caller tell that a step stands for no request.
    return requests.contains(step) ? std::optional(requests[step]) : std::nullopt;
}

// It carries `saveAsk` as its "ask", the same identifier that `PreviewRun::withdrawAsks` later
// uses to take the request back. The two must stay equal.
Demo::Request Demo::withdrawnRequest() const
{
    return {"save_dialog",
        {{"name", "github"}, {"site", "github.com"}, {"agent", "claude"}, {"ask", saveAsk},
            {"note", note("this window closes by itself in a second")}}};
}

Demo::Request Demo::command(
    const QString& folder, const QString& line, const QJsonArray& blanks, const QString& why) const
{
    return {"approve_command",
        {{"agent", "claude"}, {"folder", folder}, {"verified", true}, {"command", line}, {"blanks", blanks},
            {"why", note(why)}}};
}

// `change` describes the one field that is altered and is passed on as it is; the rest says whose
// entry it is and who asks. The kind is given as "login" whatever kind the demo entry has.
Demo::Request Demo::change(const QString& action, const QJsonObject& change) const
{
    // In a vault with no usable entry the request is still made, for an invented GitHub entry with
    // a default id.
    const Entry entry = demoEntry().value_or(Entry{.name = "GitHub", .sites = {"github.com"}});
    return {"approve",
        {{"entry", entry.name}, {"entry_id", entry.id}, {"sites", QJsonArray::fromStringList(entry.sites)},
            {"entry_kind", "login"}, {"agent", "codex"}, {"action", action}, {"verified", true}, {"pin", true},
            {"folder", "~/zelk"}, {"change", change}}};
}

QMap<QString, QString> Demo::drafts(Kind kind)
{
    // The keys are the editor's field names. `createFromDraft` may add "focus" to them for the
    // step "typed-card-back".
    if (kind == Kind::card) {
        return {{"name", "PREVIEW card"}, {"number", "4242424242424242"}, {"expiry", "1234"}, {"cvc", "123"},
            {"cardholder", "Ada Byron"}, {"postal_code", "10115"}, {"sites", "shop.example"}};
    }
    // This draft is a whole assignment, with a variable name and quotes around the key, and not
    // the bare key.
    if (kind == Kind::key)
        return {{"key", R"(OPENAI_API_KEY="sk-proj-demo-not-a-real-key-0123456789")"}};
    // An empty draft is a normal result: the editor is then opened with nothing typed in.
    return {};
}

}  // namespace zelk
