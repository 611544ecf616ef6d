// An agent wants to use a login on a site that is not saved with it.
#pragma once

#include "core/Json.h"

namespace zelk {

struct SiteRequest {
    QString entry;
    std::optional<QString> entryID;
    QString site;  // the whole host that the agent is on
    QString domain;  // what the user must type
    QStringList known;
    QString agent;
    QString reason;
    QString what;
    std::optional<double> expiresIn;

    static SiteRequest decode(const Json& args);

    /// "login" or "2FA code".
    QString thing() const;
};

}  // namespace zelk
