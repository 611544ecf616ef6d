/*
 * Maps an entry's properties onto a KeePass record's strings and custom data, and back. Nothing is
 * cached beside the record, so what a setter writes is what the next getter reads. Kind and policy
 * are checked on the way in and, as the record may hold other text by then, fall back to a default
 * on the way out. Sites are not stored themselves: they are the host names of the record's
 * addresses, and setting them edits those addresses.
 */
#include "service/vault/Entry.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Json.h"
#include "service/Errors.h"
#include "service/vault/Sites.h"

namespace zelk::service {
namespace {

using Protection = kdbx::Record::Protection;

// The order matters in this array and the next two: the first value is what an empty item stands
// for, so putting another one first would change the meaning of records already saved.
constexpr std::array<QStringView, 6> kinds = {u"login", u"card", u"key", u"note", u"value", u"mac"};
constexpr std::array<QStringView, 3> policies = {u"ask", u"auto", u"never"};
constexpr std::array<QStringView, 3> twoFactorMethods = {u"", u"delivered", u"none"};
// Only checked for membership, so here the first one is no default.
constexpr std::array<QStringView, 2> bypassAuths = {u"touch_id", u"password"};
constexpr std::array<QStringView, 6> standardStrings = {u"Title", u"UserName", u"Password", u"URL", u"Notes", u"otp"};
// Fields that are stored without protection; setField() protects those with other names.
constexpr std::array<QStringView, 4> plainFields = {u"expiry", u"cardholder", u"postal_code", u"env"};
// KeePass applications keep further addresses as "KP2A_URL", "KP2A_URL_1" and so on.
const QString furtherAddress = QStringLiteral("KP2A_URL");

bool among(std::span<const QStringView> texts, QStringView text)
{
    return std::ranges::find(texts, text) != texts.end();
}

// Text that isn't known counts as the default, so a policy that can't be read means "ask" and not
// "auto".
QString knownOrFirst(std::span<const QStringView> known, const QString& text)
{
    return among(known, text) ? text : known.front().toString();
}

/// The first of the known values is the default, which is not stored.
QString toStore(std::span<const QStringView> known, const QString& text, const QString& ifUnknown)
{
    // Refused here, because the getters would quietly turn an unknown kind or policy into the
    // default.
    if (!among(known, text))
        throw badRequest(ifUnknown);
    return text == known.front() ? QString() : text;
}

// Keeps strings that have their own accessors out of the fields. The prefix test covers "KP2A_URL"
// itself as well as "KP2A_URL_1".
bool isField(const QString& name)
{
    return !name.isEmpty() && !among(standardStrings, name) && !name.startsWith(furtherAddress);
}

QByteArray dataKey(const char* name)
{
    return QByteArray("zelk.") + name;
}

QString compact(const QJsonDocument& document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

}  // namespace

// Both the stored form, which bypass() reads back, and the one in summaries. A bypass without an
// end has no "until" key.
QJsonObject Bypass::toJson() const
{
    QJsonObject object{{"at", Dates::iso(at)}, {"auth", auth}, {"statement", statement}};
    if (until)
        object.insert("until", Dates::iso(*until));
    return object;
}

QString Entry::name() const
{
    if (const QString title = m_record.string("Title"); !title.isEmpty())
        return title;
    const QString standIn = sites().value(0, username());
    return standIn.isEmpty() ? "Untitled" : standIn;
}

QString Entry::kind() const
{
    return knownOrFirst(kinds, m_record.data("zelk.kind"));
}

QString Entry::policy() const
{
    return knownOrFirst(policies, m_record.data("zelk.policy"));
}

bool Entry::secret() const
{
    // A value is secret until it is marked as shown, so a record without that flag stays hidden.
    return kind() == u"value" && !flag("shown");
}

bool Entry::flag(const char* name) const
{
    return m_record.data(dataKey(name)) == u"true";
}

QStringList Entry::list(const char* name) const
{
    const QString stored = m_record.data(dataKey(name));
    // An empty list is stored as empty text and not as "[]", so it must not reach the JSON parser.
    return stored.isEmpty() ? QStringList() : Json::document(stored.toUtf8()).toVariant().toStringList();
}

QStringList Entry::sites() const
{
    return Sites::hostsOf(addresses());
}

std::optional<Bypass> Entry::bypass() const
{
    const QString stored = m_record.data("zelk.bypass");
    const std::optional<Json> json = stored.isEmpty() ? std::nullopt : Json::parse(stored.toUtf8());
    const std::optional<QDateTime> at = json ? json->date("at") : std::nullopt;
    // An empty optional compares as less than any time, so an "until" that yields no date ends the
    // bypass instead of making it endless.
    if (!at || (json->has("until") && json->date("until") <= Clock::now()))
        return std::nullopt;
    return Bypass{*at, json->date("until"), json->text("auth", {}), json->text("statement", {})};
}

// Applies the same tests to names as field(), so whatever is listed here can be read there. Empty
// texts are passed over, as setField() treats them as removed.
QStringList Entry::fieldNames() const
{
    QStringList names;
    for (const auto& [name, text] : m_record.strings()) {
        if (!text.isEmpty() && isField(name) && !name.contains(QChar::Null))
            names.append(name);
    }
    return names;
}

QString Entry::field(const QString& name) const
{
    // A standard name gives empty text even if the record has it: field("Password") doesn't return
    // the password.
    return isField(name) && !name.contains(QChar::Null) ? m_record.string(name) : QString();
}

void Entry::setName(const QString& name)
{
    // Trimmed for the test only; the title keeps its outer spaces.
    if (name.trimmed().isEmpty())
        throw badRequest("an entry needs a name");
    m_record.setString("Title", name);
}

void Entry::setPassword(const QString& password)
{
    m_record.setString("Password", password, Protection::on);
}

void Entry::setKind(const QString& kind)
{
    m_record.setData("zelk.kind", toStore(kinds, kind, "zelk doesn't know that kind of entry"));
}

void Entry::setPolicy(const QString& policy)
{
    m_record.setData("zelk.policy", toStore(policies, policy, "zelk doesn't know that access policy"));
}

void Entry::setTwoFactor(const QString& method)
{
    m_record.setData(
        "zelk.two_factor", toStore(twoFactorMethods, method, "zelk doesn't know that way to get 2FA codes"));
}

void Entry::setFlag(const char* name, bool on)
{
    m_record.setData(dataKey(name), on ? "true" : "");
}

void Entry::setList(const char* name, const QStringList& items)
{
    // Checked before encoding, since JSON would turn a control character into an escape that no
    // longer shows it.
    std::ranges::for_each(items, kdbx::requireStorable);
    const QJsonDocument document(QJsonArray::fromStringList(items));
    m_record.setData(dataKey(name), items.isEmpty() ? QString() : compact(document));
}

void Entry::setSites(const QStringList& sites)
{
    // All sites are checked before the record is touched, so a bad one leaves it as it was.
    for (const QString& site : sites) {
        if (Sites::hostOf(site).isEmpty())
            throw badRequest(u'“' + site + "” isn't a website");
    }
    const QStringList before = addresses();
    const QStringList hosts = Sites::hostsOf(sites);
    // The same hosts in the same order need no write. A new order does, as the first address goes
    // into "URL".
    if (hosts == Sites::hostsOf(before))
        return;

    QHash<QString, QStringList> byHost;
    for (const QString& address : before)
        byHost[Sites::hostOf(address)].append(address);
    QStringList after;
    for (const QString& site : sites)
        after += byHost.value(Sites::hostOf(site), {Sites::withScheme(site)});
    // Two given sites can share a host, and each then brings in all of its addresses.
    after.removeDuplicates();
    setAddresses(after + byHost.value({}));
}

void Entry::setAddresses(const QStringList& addresses)
{
    // The old strings go first, or a shorter list would leave some of them behind.
    for (const QString& name : m_record.stringNames()) {
        if (name.startsWith(furtherAddress))
            m_record.removeString(name);
    }
    // With no addresses at all, value(0) gives empty text.
    m_record.setString("URL", addresses.value(0));
    for (qsizetype index = 1; index < addresses.size(); ++index)
        m_record.setString(furtherAddress + u'_' + QString::number(index), addresses[index]);
}

void Entry::setTotp(const std::optional<Totp>& totp)
{
    if (totp)
        m_record.setString("otp", totp->link(), Protection::on);
    else
        m_record.removeString("otp");
}

void Entry::setBypass(const std::optional<Bypass>& bypass)
{
    if (bypass && !among(bypassAuths, bypass->auth))
        throw badRequest("zelk doesn't know that way to confirm a bypass");
    m_record.setData("zelk.bypass", bypass ? compact(QJsonDocument(bypass->toJson())) : QString());
}

void Entry::setField(const QString& name, const QString& text)
{
    // Keeps this from overwriting the title, the password or an address.
    if (!isField(name))
        throw badRequest("a field can't have that name");
    if (text.isEmpty())
        m_record.removeString(name);
    else
        m_record.setString(name, text, among(plainFields, name) ? Protection::asItIs : Protection::on);
}

// "URL" comes first, then the others by length of name and then by name, so "KP2A_URL_2" with 10
// characters precedes "KP2A_URL_10" with 11. Setting addresses numbers them again from 1 in this
// order.
QStringList Entry::addresses() const
{
    std::optional<QString> first;
    QList<std::pair<QString, QString>> further;
    for (auto& [name, text] : m_record.strings()) {
        if (name.startsWith(furtherAddress))
            further.emplace_back(std::move(name), std::move(text));
        else if (name == u"URL" && !first)
            first = std::move(text);
    }
    // Other applications write them in alphabetical order, which puts the tenth before the second.
    std::ranges::sort(further, {}, [](const auto& string) { return std::pair(string.first.size(), string.first); });

    QStringList addresses{first.value_or(QString())};
    for (const auto& [name, text] : further)
        addresses.append(text);
    addresses.removeAll(QString());
    return addresses;
}

}  // namespace zelk::service
