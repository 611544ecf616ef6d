#include "features/approvals/save/SaveForm.h"

#include "core/Strings.h"
#include "platform/Platform.h"

namespace zelk {

SaveForm::SaveForm(SaveRequest asked, Finish finish)
    : request(std::move(asked))
    , username(request.username.value_or(request.existing.value_or(Entry()).username.value_or("")))
    , m_finish(std::move(finish))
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

bool SaveForm::ready() const
{
    const bool hasPassword = !password().isEmpty() || hasStoredPassword();
    const bool hasCode = twoFactor() != u"app" || hasNewSecret() || (request.existing && request.existing->totp);
    return (hasPassword || !request.needsPassword()) && (hasCode || !request.needsCode());
}

void SaveForm::save() const
{
    if (ready())
        m_finish({{"saved", true}, {"patch", patch()}});
}

QJsonObject SaveForm::patch() const
{
    QJsonObject patch;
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
    if (!password().isEmpty())
        patch["password"] = password();
    if (!request.needsCode())
        return patch;

    const bool fromApp = twoFactor() == u"app";
    patch["two_factor"] = fromApp ? QString() : twoFactor();
    if (const QString secret = otp().trimmed(); fromApp && !secret.isEmpty())
        patch["otp"] = secret;
    else if (fromApp && fromID())
        patch["otp_from"] = *fromID();
    return patch;
}

}  // namespace zelk
