// What the user types for an agent that needs a login, and the patch that the service makes an entry of.
#pragma once

#include "core/Observe.h"
#include "features/approvals/Finish.h"
#include "model/requests/SaveRequest.h"

namespace zelk {

class SaveForm {
public:
    static QJsonObject refusal() { return {{"saved", false}}; }

    SaveForm(SaveRequest request, Finish finish);

    const SaveRequest request;
    Property<QString> username;
    Property<QString> password;
    Property<bool> showPassword;
    Property<QString> twoFactor{"app"};
    Property<QString> otp;
    Property<std::optional<QString>> fromID;

    /// Where the login is used.
    QString subtitle() const;
    /// What the agent will and won't be able to do.
    QString caption() const;
    bool hasStoredPassword() const { return request.existing && request.existing->hasPassword; }

    /// Whether closing would lose something that the user has entered.
    bool isDirty() const { return !password().isEmpty() || hasNewSecret(); }
    bool ready() const;
    /// Does nothing unless it is ready.
    void save() const;

private:
    bool hasNewSecret() const;
    QJsonObject patch() const;

    Finish m_finish;
};

}  // namespace zelk
