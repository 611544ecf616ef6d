// What the user types for an agent that needs a login, and the patch that the service makes an entry of.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"
#include "features/approvals/Finish.h"
#include "model/requests/SaveRequest.h"

namespace zelk {

class SaveForm : public std::enable_shared_from_this<SaveForm> {
public:
    static QJsonObject refusal() { return {{"saved", false}}; }

    /// Belongs to the service process that runs now.
    SaveForm(SaveRequest request, Finish finish);

    const SaveRequest request;
    Property<QString> username;
    Property<QString> password;
    Property<bool> showPassword;
    Property<QString> twoFactor{"app"};
    Property<QString> otp;
    Property<std::optional<QString>> fromID;
    Property<bool> busy;
    /// Why nothing was saved.
    Property<std::optional<QString>> problem;
    /// Stored in the vault by a later process of the service, since the one that asked had gone.
    Property<bool> stored;

    /// Where the login is used.
    QString subtitle() const;
    /// What the agent will and won't be able to do.
    QString caption() const;
    bool hasStoredPassword() const { return request.existing && request.existing->hasPassword; }

    /// What the window says once the login is stored.
    QString storedNote() const;

    /// Whether closing would lose something that the user has entered.
    bool isDirty() const { return !stored() && (!password().isEmpty() || hasNewSecret()); }
    bool ready() const;
    /// Answers the service that asked. When that one has gone, the running one stores the patch, and the window stays
    /// to say how that went. Does nothing unless it is ready.
    Task<> save();

private:
    bool hasNewSecret() const;
    QJsonObject patch() const;
    Task<> store();

    Finish m_finish;
    qint64 m_askedBefore;  // the service's exits when the request came
};

}  // namespace zelk
