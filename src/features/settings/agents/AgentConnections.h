// Which agents can reach the vault, and connecting more of them.
#pragma once

#include "core/Observe.h"
#include "features/settings/agents/OtherAgent.h"

namespace zelk {

class AgentConnections : public std::enable_shared_from_this<AgentConnections> {
public:
    explicit AgentConnections(QString program = OtherAgent::exe());

    Property<bool> plugin;
    /// Those that are installed or connected.
    Property<QList<OtherAgent>> others;
    /// The id of the one agent that is being connected.
    Property<std::optional<QString>> connecting;
    Property<std::optional<QString>> problem;
    /// The service has forgotten the approvals that it remembered.
    Property<bool> forgot;

    Task<> load();
    Task<> connect(QString id);
    Task<> forgetApprovals();

private:
    QString m_program;
};

}  // namespace zelk
