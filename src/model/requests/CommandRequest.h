// An agent wants to run a command, which may have blanks for the user to fill in.
#pragma once

#include "core/Json.h"

namespace zelk {

/// Stands in the command as "{{name}}".
struct CommandBlank {
    QString name;
    bool secret = false;
    bool saved = false;  // the vault has a value already
    std::optional<QString> value;  // what the service proposes
    std::optional<QStringList> elsewhere;  // a value of this name is stored, for these other uses

    /// None without a name.
    static std::optional<CommandBlank> decode(const Json& json);
};

struct CommandRequest {
    QString agent;
    QString command;
    std::optional<QString> folder;
    std::optional<QString> why;
    bool verified = true;  // the service could check the agent's signature
    bool pin = false;
    std::optional<QString> ask;
    std::optional<double> expiresIn;
    QList<CommandBlank> blanks;

    static CommandRequest decode(const Json& args);

    /// What the prompt says: the agent and the start of the command.
    QString reason() const;
};

}  // namespace zelk
