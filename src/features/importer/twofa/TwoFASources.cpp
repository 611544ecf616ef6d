/*
 * Keeps the authenticator part of the form consistent: which secret is chosen, what to say about
 * it and which imported codes to offer first. A secret is either an imported entry's id or a text,
 * and pick() and useSecret() each clear one before setting the other. Every change of the text
 * leads to check(), which has the engine parse it and leaves a preview or a problem for status()
 * to show. Scans wait without keeping the object alive, so they go through a weak pointer
 * afterwards.
 */
#include "features/importer/twofa/TwoFASources.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "system/QR.h"

#include <map>

namespace zelk {
namespace {

bool isSetupLink(const QString& payload)
{
    return payload.toLower().startsWith(u"otpauth://totp");
}

QList<Entry> importedCodes()
{
    QList<Entry> codes;
    std::ranges::copy_if(Engine::shared().entries(), std::back_inserter(codes), &Entry::library);
    return codes;
}

/// What stands before the first dot of each hint: "github" for "github.com".
QStringList keysOf(const QStringList& hints)
{
    QStringList keys;
    for (const QString& hint : hints) {
        // Empty parts are skipped, so a leading dot does no harm, and a blank hint gives an empty
        // key.
        const QString key = hint.toLower().split(u'.', Qt::SkipEmptyParts).value(0);
        // A single character would be found in nearly every entry and rank nothing: "x.com" gives
        // "x", which is dropped.
        if (characterCount(key) > 1)
            keys.append(key);
    }
    return keys;
}

TotpInfo setupOf(const Entry& entry)
{
    // An entry without a setup gets an empty one, so callers can go straight to their fallbacks.
    return entry.totp.value_or(TotpInfo());
}

QString searchTextOf(const Entry& entry)
{
    const TotpInfo setup = setupOf(entry);
    const QStringList names{
        entry.name, entry.username.value_or(""), setup.issuer.value_or(""), setup.account.value_or("")};
    return (names + entry.sites).join(u' ').toLower();
}

QString previewOf(const Json& answer)
{
    const QString names = present({answer.text("issuer"), answer.text("account")}).join(", ");
    return (names.isEmpty() ? "valid key" : names) + ", now " + answer.text("code", "");
}

}  // namespace

TwoFASources::TwoFASources(Value<QStringList> hints, Binding<QString> otp, Binding<std::optional<QString>> fromID)
    : library(importedCodes)
    , ranked([this] { return rank(); })
    , m_hints(std::move(hints))
    , m_otp(std::move(otp))
    , m_fromID(std::move(fromID))
{
    // Only the list tab is left when there are no codes to list; a user who is pasting a key stays
    // there. Codes that arrive later do not switch the tab back.
    watch(
        this, [this] { return library().isEmpty(); },
        [this](bool empty) {
            if (empty && mode() == Mode::list)
                mode = Mode::scan;
        });
    // The binding keeps the text exactly as typed, and only the copy to be checked is trimmed.
    // check() compares with a trimmed secret for the same reason.
    onChange(this, m_otp.get, [this](const QString& text) { check(text.trimmed()); });
}

TwoFASources::Row TwoFASources::row(const QString& id) const
{
    // An id that is no longer in the library gives an empty row instead of an error.
    const auto entry = std::ranges::find(library(), id, &Entry::id);
    if (entry == library().end())
        return {};
    const TotpInfo setup = setupOf(*entry);
    return {setup.issuer.value_or(entry->name), setup.account.value_or(entry->username.value_or(""))};
}

QString TwoFASources::listTitle() const
{
    return library().isEmpty() ? QString("My codes") : QString("My codes (%1)").arg(library().size());
}

std::optional<TwoFASources::Status> TwoFASources::status() const
{
    const std::optional<QString> id = m_fromID.get();
    // An imported code comes before anything said about a text. If its entry no longer exists, the
    // id is passed over and the lines below decide.
    if (const std::optional<Entry> chosen = id ? Engine::shared().entry(*id) : std::nullopt) {
        const TotpInfo setup = setupOf(*chosen);
        return Status{present({setup.issuer.value_or(chosen->name), setup.account}).join(", "), true};
    }
    // A preview counts only while there is a secret for it to describe.
    if (m_preview() && !secret().isEmpty())
        return Status{*m_preview(), true};
    if (m_problem())
        return Status{*m_problem(), false};
    return std::nullopt;
}

void TwoFASources::pick(const QString& id)
{
    const Batch batch;
    // Cleared before the id is set, so the two are not filled at the same time.
    m_otp.set({});
    m_fromID.set(id);
}

void TwoFASources::useSecret(const QString& text)
{
    const Batch batch;
    m_fromID.set(std::nullopt);
    m_otp.set(text);
}

Task<> TwoFASources::scanScreen()
{
    // The form may close during the scan. Members are touched only through a pointer locked after
    // the wait, and the result is dropped if that fails.
    const auto weak = weak_from_this();
    try {
        const QStringList payloads = co_await QR::scanScreen();
        // The first setup link wins, and other QR codes on the screen are ignored.
        const auto link = std::ranges::find_if(payloads, isSetupLink);
        if (const auto self = weak.lock(); self && link != payloads.end())
            useSecret(*link);
        else if (self)
            m_problem = "no 2FA QR code on screen. open the site's 2FA setup page first";
    } catch (const ZelkError& error) {
        if (const auto self = weak.lock())
            m_problem = error.message;
    }
}

void TwoFASources::cameraFound(const QString& payload)
{
    // Any other QR code is passed over and the camera stays open, so the user can go on to the
    // right one.
    if (!isSetupLink(payload))
        return;
    useSecret(payload);
    camera = false;
}

QStringList TwoFASources::rank() const
{
    const QString wanted = withoutOuterBlanks(query()).toLower();
    const QStringList keys = keysOf(m_hints());
    // false sorts before true, so entries that match a hint lead, and each group is in order of
    // name. With the hint "github.com", (false, "github") comes before (true, "amazon").
    std::multimap<std::pair<bool, QString>, QString> matches;  // equal keys stay in the order they came in
    for (const Entry& entry : library()) {
        // An empty search is contained in every text, so it keeps all entries.
        const QString text = searchTextOf(entry);
        if (!text.contains(wanted))
            continue;
        // Without usable hints every entry is unlikely, which leaves plain order of name.
        const bool unlikely = std::ranges::none_of(keys, [&](const QString& key) { return text.contains(key); });
        matches.emplace(std::pair(unlikely, entry.name.toLower()), entry.id);
    }

    QStringList ids;
    for (const auto& [order, id] : matches)
        ids.append(id);
    return ids;
}

Task<> TwoFASources::check(QString text)
{
    const auto weak = weak_from_this();
    // The old verdict goes before the wait, so it does not stand beside a text it was not about.
    // An empty text ends here, with nothing to report.
    m_preview = std::nullopt;
    m_problem = std::nullopt;
    if (text.isEmpty())
        co_return;

    const auto answer = co_await Engine::shared().parseOTP(text);
    const auto self = weak.lock();
    if (!self)
        co_return;
    // A preview is kept only if the field still holds the text that was sent. If "ABCD" has become
    // "ABCDE" in the meantime, the preview for "ABCD" is dropped.
    if (const auto* error = std::get_if<ZelkError>(&answer))
        m_problem = error->message;
    else if (secret().trimmed() == text)
        m_preview = previewOf(std::get<Json>(answer));
}

}  // namespace zelk
