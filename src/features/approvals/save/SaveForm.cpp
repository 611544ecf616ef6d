/*
 * Keeps what the user types for a requested login, judges when it is complete and turns it into a
 * patch. save() is the way out, with ready() in front of it: while the service's exit count is
 * still the one read at construction, the patch goes to m_finish. Once the count has moved,
 * store() sends the same patch to the engine, and busy, problem and stored tell the window how
 * that went.
 */
#include "features/approvals/save/SaveForm.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "platform/Platform.h"

namespace zelk {

// The username is worked out from the request member, not from the moved parameter, so request
// must stay declared before username. A username in the request wins over the existing entry's.
SaveForm::SaveForm(SaveRequest asked, Finish finish)
    : request(std::move(asked))
    , username(request.username.value_or(request.existing.value_or(Entry()).username.value_or("")))
    , m_finish(std::move(finish))
    , m_askedBefore(Engine::shared().exits.peek())
{
}

QString SaveForm::subtitle() const
{
    if (request.site)
        return *request.site;
    if (!request.app)
        return "new entry";
    const std::optional<Application> installed = Platform::shared().workspace().application(*request.app);
    return "the " + (installed ? installed->name : *request.app) + " app";
}

QString SaveForm::caption() const
{
    const QString limit = request.site ? " and can only use them on " + *request.site : QString();
    return request.agent + " never sees these" + limit + ".";
}

bool SaveForm::hasNewSecret() const
{
    return fromID() || !withoutOuterBlanks(otp()).isEmpty();
}

QString SaveForm::storedNote() const
{
    return "saved in your vault. the zelk service restarted while this was open, so " + request.agent
        + " wasn't told: ask it to try again.";
}

bool SaveForm::ready() const
{
    const bool hasPassword = !password().isEmpty() || hasStoredPassword();
    // Just the "app" choice needs a secret, which may be typed, picked from elsewhere or already
    // on the existing entry.
    const bool hasCode = twoFactor() != u"app" || hasNewSecret() || (request.existing && request.existing->totp);
    return !busy() && !stored() && (hasPassword || !request.needsPassword()) && (hasCode || !request.needsCode());
}

Task<> SaveForm::save()
{
    if (!ready())
        co_return;
    // An answer to a process that has exited reaches nobody, and the window would close as if it had saved.
    if (Engine::shared().exits.peek() == m_askedBefore)
        m_finish({{"saved", true}, {"patch", patch()}});
    else
        co_await store();
}

Task<> SaveForm::store()
{
    const auto self = shared_from_this();  // the window may close during the call
    busy = true;
    problem = std::nullopt;
    try {
        co_await Engine::shared().upsert(patch());
        stored = true;
    } catch (const ZelkError& error) {
        // stored stays false here and the typed values are kept, so the user can try again.
        problem = "nothing was saved: " + error.message + '.';
    }
    busy = false;
}

QJsonObject SaveForm::patch() const
{
    QJsonObject patch;
    // An existing entry is named by its id alone; its name, policy, sites and apps stay out of the
    // patch.
    if (request.existing) {
        patch["id"] = request.existing->id;
    } else {
        patch["name"] = request.name;
        patch["policy"] = "auto";
        patch["sites"] = QJsonArray::fromStringList(present({request.site}));
        patch["apps"] = QJsonArray::fromStringList(present({request.app}));
    }
    if (request.needsPassword())
        patch["username"] = username();
    // A blank password is left out, so "unchanged" in the field sends no empty password.
    if (!password().isEmpty())
        patch["password"] = password();
    if (!request.needsCode())
        return patch;

    const bool fromApp = twoFactor() == u"app";
    patch["two_factor"] = fromApp ? QString() : twoFactor();
    // A typed secret wins over a picked one. With neither, the patch has no code key, which
    // ready() accepts when the existing entry has a code.
    if (const QString secret = otp().trimmed(); fromApp && !secret.isEmpty())
        patch["otp"] = secret;
    else if (fromApp && fromID())
        patch["otp_from"] = *fromID();
    return patch;
}

}  // namespace zelk
