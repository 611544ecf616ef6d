// An agent wants to replace or change a value that is saved in an entry.
#pragma once

#include "core/Json.h"
#include "model/Kind.h"

namespace zelk {

struct ChangeRequest {
    QString entry;
    std::optional<QString> entryID;
    QString agent;
    QString action;
    QString reason;  // what the prompt says
    QString field;
    std::optional<QString> value;
    std::optional<QString> label;  // words in place of a value that cannot be shown
    bool secret = true;
    QStringList sites;
    Kind kind = Kind::login;
    std::optional<QString> folder;
    bool verified = true;  // the service could check the agent's signature
    bool pin = false;
    std::optional<QString> ask;
    std::optional<double> expiresIn;

    static ChangeRequest decode(const Json& args);

    /// What the agent wants to do: "replace GitHub’s password".
    QString what() const;
    /// Its sites or its kind, and where the agent was asked.
    QString subtitle() const;
    /// "Replace" or "Change".
    QString verb() const;
};

}  // namespace zelk
