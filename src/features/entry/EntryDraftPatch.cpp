// From what was typed to what the service is sent.
#include "features/entry/EntryDraft.h"

#include "model/CardInput.h"
#include "model/Domain.h"

#include <QRegularExpression>

namespace zelk {
namespace {

// The secret that a new entry of each kind can't do without. Logins and notes aren't listed, so
// `missing` finds nothing lacking in them.
constexpr std::pair<Kind, SecretField> required[] = {
    {Kind::card, Fields::number},
    {Kind::key, Fields::apiKey},
    {Kind::value, Fields::value},
    {Kind::mac, Fields::password},
};

QJsonArray listIn(const QString& text)
{
    return QJsonArray::fromStringList(EntryDraft::split(text));
}

}  // namespace

std::optional<QString> EntryDraft::missing() const
{
    for (const auto& [kind, field] : required) {
        // An existing entry may leave its secret empty, as that keeps the stored one.
        if (m_subject->isNew() && m_subject->kind() == kind && value(field.key).isEmpty())
            return field.words;
    }
    return std::nullopt;
}

// An unnamed card typed as "4242 4242 4242 4242" is called by its brand and "4242". With fewer
// than four digits in the field the result is the empty typed name, also when a saved card's
// number hasn't been revealed.
QString EntryDraft::effectiveName() const
{
    const QString typed = name().trimmed();
    const QString digits = CardInput::digits(value(Fields::number.key));
    if (typed.isEmpty() && m_subject->kind() == Kind::card && digits.size() >= 4)
        return CardInfo::brandOf(digits) + u' ' + digits.last(4);
    return typed;
}

bool EntryDraft::validate()
{
    error = std::nullopt;  // so that the same problem is announced again
    error = takeSiteDraft();
    if (!error())
        error = cardProblem();
    return !error();
}

// All or nothing: the hosts are gathered in a local list, so one bad piece returns its message
// with both `sites` and `siteDraft` as they were. Hosts that are already listed are skipped.
std::optional<QString> EntryDraft::takeSiteDraft()
{
    static const QRegularExpression separators("[,; \n\t]");
    const QStringList pieces = siteDraft().trimmed().split(separators, Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;

    QStringList hosts = split(sites());
    for (const QString& piece : pieces) {
        const std::optional<QString> host = Domain::normalize(piece);
        if (!host)
            return "“" + piece + "” isn't a website";
        if (!hosts.contains(*host))
            hosts.append(*host);
    }
    const Batch batch;
    sites = hosts.join(", ");
    siteDraft = QString();
    return std::nullopt;
}

// Only changed fields are checked, so a stored number or expiry doesn't block the saving of
// something else. An expiry that was cleared passes too.
std::optional<QString> EntryDraft::cardProblem() const
{
    const Values fields = changed();
    if (fields.contains(Fields::number.key) && !CardInfo::luhn(fields[Fields::number.key]))
        return "that card number doesn't add up. check the digits";
    // Only a complete one will do: "08/2" would be stored as August 2002.
    if (const QString expiry = fields[Fields::expiry]; !expiry.isEmpty() && !CardInput::expiryNote(expiry))
        return "the expiry should look like 08/28";
    return std::nullopt;
}

QJsonObject EntryDraft::patch() const
{
    const Kind kind = m_subject->kind();
    // These four are sent with every save. A policy of "auto" goes out as "ask" when the kind
    // doesn't offer it.
    QJsonObject patch{
        {"name", effectiveName()},
        {"kind", rawValue(kind)},
        {"policy", policy() == u"auto" && !offersAuto(kind) ? "ask" : policy()},
        {"scripts", scripts()},
    };
    // A new entry is sent without an id.
    if (!m_subject->isNew())
        patch["id"] = m_subject->entry().id;
    if (const std::optional<QString> password = newPassword())
        patch["password"] = *password;
    // For the remarks on a key or a value. A secure note's text uses the same name in the patch,
    // but comes from the typed fields in the switch below.
    if (about() != m_aboutLoaded)
        patch["notes"] = about();

    const QJsonObject fields = fieldsPatch();
    switch (kind) {
    case Kind::login:
        addLogin(patch);
        break;
    case Kind::card:
    case Kind::key:
        patch["sites"] = listIn(sites());
        patch["fields"] = fields;
        break;
    case Kind::note:
        if (fields.contains(Fields::note.key))
            patch["notes"] = fields[Fields::note.key];
        break;
    case Kind::value:
        // Left out when nothing changed, whereas a card or a key sends `fields` even when it is
        // empty.
        if (!fields.isEmpty())
            patch["fields"] = fields;
        patch["secret"] = valueHidden();
        patch["commands"] = QJsonArray::fromStringList(commands());
        break;
    case Kind::mac:
        break;
    }
    return patch;
}

QJsonObject EntryDraft::fieldsPatch() const
{
    const Values changes = changed();
    QJsonObject fields;
    for (const auto& [key, text] : changes.asKeyValueRange())
        fields[key] = text;
    // Brings a readable expiry into one form: month 8 of 2028 becomes "08/28". Text that can't be
    // parsed stays as the loop above put it.
    if (const std::optional<CardInfo::Expiry> end = CardInfo::parse(changes[Fields::expiry]))
        fields[Fields::expiry] = QString::asprintf("%02d/%02d", end->month, int(end->year % 100));
    return fields;
}

void EntryDraft::addLogin(QJsonObject& patch) const
{
    const Entry& entry = m_subject->entry();
    patch["username"] = username();
    patch["sites"] = listIn(sites());
    patch["apps"] = listIn(apps());

    const bool authenticator = twoFactor() == u"app";
    // The service is told of an authenticator app by an empty text, and of the other methods by
    // their names.
    patch["two_factor"] = authenticator ? QString() : twoFactor();
    // With an authenticator, a typed code setup wins over one taken from elsewhere, and both win
    // over removal. With another method, an empty `otp` is sent only if the entry has a stored
    // code: going from "app" to "none" then sends "none" and "".
    if (const QString typed = otp().trimmed(); authenticator && !typed.isEmpty())
        patch["otp"] = typed;
    else if (authenticator && otpFrom())
        patch["otp_from"] = *otpFrom();
    else if (authenticator ? removeOTP() : entry.totp.has_value())
        patch["otp"] = "";

    // A login counts as usable once it has a site, an app or a text in the password field. Only
    // then does a `library` entry give up that mark.
    const bool usable = !split(sites()).isEmpty() || !split(apps()).isEmpty() || !value(Fields::password.key).isEmpty();
    if (entry.library && usable)
        patch["library"] = false;
}

}  // namespace zelk
