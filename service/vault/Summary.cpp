#include "service/vault/Summary.h"

#include "core/Dates.h"
#include "core/Strings.h"

namespace zelk::service {
namespace {

/// The first row whose range holds the number's leading digits names the brand.
struct BrandRange {
    QStringView first;
    QStringView last;
    const char* brand;
};
constexpr BrandRange brandRanges[] = {
    {u"4", u"4", "Visa"},
    {u"51", u"55", "Mastercard"},
    {u"2221", u"2720", "Mastercard"},
    {u"34", u"34", "American Express"},
    {u"37", u"37", "American Express"},
    {u"9792", u"9792", "Troy"},
    {u"6011", u"6011", "Discover"},
    {u"644", u"659", "Discover"},
    {u"3528", u"3589", "JCB"},
    {u"62", u"62", "UnionPay"},
    {u"300", u"305", "Diners Club"},
    {u"36", u"36", "Diners Club"},
    {u"38", u"38", "Diners Club"},
};

QJsonObject cardOf(const Entry& entry)
{
    const QString digits = keeping(entry.field("number"), isAsciiDigit);
    const auto* range = std::ranges::find_if(brandRanges, [&](const BrandRange& range) {
        const QStringView leading = QStringView(digits).left(range.first.size());
        return leading.size() == range.first.size() && leading >= range.first && leading <= range.last;
    });
    QJsonObject card{{"brand", range == std::end(brandRanges) ? "Card" : range->brand}, {"last4", digits.right(4)}};
    insertText(card, "expiry", entry.field("expiry"));
    return card;
}

void insertFlag(QJsonObject& object, const char* key, bool on)
{
    if (on)
        object.insert(QLatin1StringView(key), true);
}

void insertList(QJsonObject& object, const char* key, const QStringList& items)
{
    if (!items.isEmpty())
        object.insert(QLatin1StringView(key), QJsonArray::fromStringList(items));
}

}  // namespace

QJsonObject summaryOf(const Entry& entry)
{
    const QString kind = entry.kind();
    QJsonObject summary{{"id", entry.id()}, {"name", entry.name()}, {"kind", kind}, {"policy", entry.policy()}};
    insertText(summary, "username", entry.username());
    insertText(summary, "two_factor", entry.twoFactor());
    insertFlag(summary, "has_password", !entry.password().isEmpty());
    insertFlag(summary, "secret", entry.secret());
    insertList(summary, "sites", entry.sites());
    insertList(summary, "fields", entry.fieldNames());
    for (const char* name : Entry::flagNames)
        insertFlag(summary, name, entry.flag(name));
    for (const char* name : Entry::listNames)
        insertList(summary, name, entry.list(name));

    if (kind == u"card")
        summary.insert("card", cardOf(entry));
    if (kind == u"value" && !entry.secret())
        summary.insert("value", entry.field("value"));
    if (const std::optional<Totp> totp = entry.totp()) {
        QJsonObject info = namesOf(*totp);
        info.insert("period", totp->period);
        summary.insert("totp", info);
    }
    if (const std::optional<Bypass> bypass = entry.bypass())
        summary.insert("bypass", bypass->toJson());
    if (const std::optional<QDateTime> modified = entry.record().modified())
        summary.insert("modified", Dates::iso(*modified));
    return summary;
}

QJsonObject namesOf(const Totp& totp)
{
    QJsonObject names;
    insertText(names, "issuer", totp.issuer);
    insertText(names, "account", totp.account);
    return names;
}

void insertText(QJsonObject& object, const char* key, const QString& text)
{
    if (!text.isEmpty())
        object.insert(QLatin1StringView(key), text);
}

}  // namespace zelk::service
