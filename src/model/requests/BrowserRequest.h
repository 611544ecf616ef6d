// A browser that the vault has not worked with wants to fill logins.
#pragma once

#include "core/Json.h"

namespace zelk {

struct BrowserRequest {
    QString name;
    QString bundle;
    QString team;
    QString signer;
    QString path;
    std::optional<double> expiresIn;

    static BrowserRequest decode(const Json& args);
};

}  // namespace zelk
