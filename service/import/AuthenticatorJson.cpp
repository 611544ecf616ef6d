/*
 * Turns an authenticator's JSON export into tokens: each layout has a function that maps its keys
 * onto a Totp::Spelling, whose fields are still plain text, and Totp::from makes the code of it.
 * The layout is told by structure: a top-level array, a "services" array, or a "db" object with
 * "entries". Items go through Export::addToken, so one that fails with a ZelkError is counted
 * there and the rest are still read.
 */
#include "service/import/AuthenticatorJson.h"

#include "core/Json.h"

namespace zelk::service {
namespace {

/// Exports write numbers as numbers or as texts.
QString spelt(const Json& object, Json::Key key)
{
    // The number 6 and the text "6" both come out as "6", and a missing key as an empty text.
    return object.value(key).toVariant().toString();
}

Totp::Spelling from2fas(const Json& service)
{
    const Json otp = service.object("otp").value_or(Json());
    // The service's own name wins; the issuer inside "otp" only stands in when that name is empty.
    const QString name = spelt(service, "name");
    return {
        .type = spelt(otp, "tokenType"),
        .key = spelt(service, "secret"),
        .algorithm = spelt(otp, "algorithm"),
        .digits = spelt(otp, "digits"),
        .period = spelt(otp, "period"),
        .issuer = name.isEmpty() ? spelt(otp, "issuer") : name,
        .account = otp.text("account", spelt(otp, "label")),
    };
}

Totp::Spelling fromAegis(const Json& entry)
{
    const Json info = entry.object("info").value_or(Json());
    return {
        .type = spelt(entry, "type"),
        .key = spelt(info, "secret"),
        .algorithm = spelt(info, "algo"),
        .digits = spelt(info, "digits"),
        .period = spelt(info, "period"),
        .issuer = spelt(entry, "issuer"),
        .account = spelt(entry, "name"),
    };
}

Totp::Spelling fromRaivo(const Json& entry)
{
    return {
        .type = spelt(entry, "kind"),
        .key = spelt(entry, "secret"),
        .algorithm = spelt(entry, "algorithm"),
        .digits = spelt(entry, "digits"),
        .period = spelt(entry, "timer"),
        .issuer = spelt(entry, "issuer"),
        .account = spelt(entry, "account"),
    };
}

bool isEncrypted(const Json& file)
{
    return !file.text("servicesEncrypted", {}).isEmpty()  // 2FAS
        || file.text("db")  // Aegis
        || file.has("encryptedData")  // Ente Auth
        || file.flag("encrypted", false);  // Bitwarden
}

}  // namespace

bool readAuthenticatorJson(const QString& text, Export& found)
{
    // Answers whether there was a list at all, not whether it held anything. A missing key is no
    // array and lets the next layout be tried, while an empty array is a known format without
    // codes.
    const auto readAll = [&](const QJsonValue& list, Totp::Spelling (*spelling)(const Json&)) {
        for (const QJsonValue item : list.toArray())
            found.addToken([&] { return Totp::from(spelling(item.toObject())); });
        return list.isArray();
    };

    // Text that isn't JSON gives a null document, which passes through the tests below as an empty
    // object and ends in false.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isArray()) {
        // Other applications' lists name the same things differently, and would be read as wrong codes.
        const Json first = document.array().at(0).toObject();
        // An empty array has no first item to tell it by, so it isn't taken for this format.
        return first.has("kind") && first.has("timer") && readAll(document.array(), fromRaivo);
    }
    const Json file = document.object();
    // Comes before the lists are read: a file with "servicesEncrypted" and an empty "services"
    // array would otherwise pass for an export without codes.
    if (isEncrypted(file))
        throw unreadableExport("that export is encrypted. export it again without a password");
    return readAll(file.value("services"), from2fas) || readAll(file.value("db")["entries"], fromAegis);
}

}  // namespace zelk::service
