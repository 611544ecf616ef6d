// An agent's request that the user save a login, or complete one that the vault has.
#pragma once

#include "model/Entry.h"

namespace zelk {

struct SaveRequest {
    QString name;
    std::optional<QString> site;
    std::optional<QString> app;  // a bundle identifier
    std::optional<QString> username;  // the agent's proposal
    QStringList needs;
    std::optional<QString> note;
    QString agent = "an agent";
    std::optional<Entry> existing;
    std::optional<QString> ask;
    std::optional<double> expiresIn;

    static SaveRequest decode(const Json& args);

    bool needsPassword() const { return needs.isEmpty() || needs.contains(u"password"); }
    bool needsCode() const { return needs.contains(u"totp"); }
};

}  // namespace zelk
