#include "service/vault/Summary.h"

#include "core/CardBrand.h"
#include "core/Dates.h"
#include "core/Strings.h"

namespace zelk::service {
namespace {

QJsonObject cardOf(const Entry& entry)
{
    // Spaces and dashes go first, so that the last four are digits: "0000 0000 0000 1234" gives
    // "1234".
    const QString digits = keeping(entry.field("number"), isAsciiDigit);
    QJsonObject card{{"brand", cardBrand(digits)}, {"last4", digits.right(4)}};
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
    // Names only; the texts stay in the entry.
    insertList(summary, "fields", entry.fieldNames());
    for (const char* name : Entry::flagNames)
        insertFlag(summary, name, entry.flag(name));
    for (const char* name : Entry::listNames)
        insertList(summary, name, entry.list(name));

    if (kind == u"card")
        summary.insert("card", cardOf(entry));
    // Present only for a value marked as shown, and then even if it is empty.
    if (kind == u"value" && !entry.secret())
        summary.insert("value", entry.field("value"));
    // Just the names and the period are copied out of the code's settings.
    if (const std::optional<Totp> totp = entry.totp()) {
        QJsonObject info = namesOf(*totp);
        info.insert("period", totp->period);
        summary.insert("totp", info);
    }
    // Depends on the clock: a summary made after the bypass has ended lacks it, though the record
    // still holds it.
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
