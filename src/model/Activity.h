// One record of what an agent did or asked.
#pragma once

#include "core/Json.h"

#include <QUuid>

namespace zelk {

struct Activity {
    QUuid id;  // ours, new at every decoding
    QDateTime ts;
    QString agent;
    QString op;
    std::optional<QString> entry;  // the entry's name
    bool ok = false;
    QString detail;  // a command in it stands between backticks
    std::optional<bool> sealed;
    std::optional<QString> via;
    std::optional<QString> folder;
    bool unverified = false;
    bool pending = false;
    std::optional<QString> command;
    std::optional<QString> why;

    /// None without an op.
    static std::optional<Activity> decode(const Json& json);

    /// Whether the user did it, not an agent.
    bool byUser() const { return agent == u"you"; }
    /// It neither went through nor is still waiting.
    bool refused() const { return !ok && !pending; }
    /// The phrase that follows the agent's name: "filled the login".
    QString verb() const;
    /// The whole command line that the record is about.
    std::optional<QString> fullCommand() const;
    /// The detail without the command, for showing beside it.
    QString detailBesideCommand() const;

    bool operator==(const Activity&) const = default;

private:
    QString waitingVerb() const;
};

}  // namespace zelk
