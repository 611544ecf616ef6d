// The Agents tab: the plugin, the other agents, and the approvals that the service remembers.
#pragma once

#include "features/settings/agents/AgentConnections.h"
#include "kit/layout/View.h"

namespace zelk {

View AgentSettings(const std::shared_ptr<AgentConnections>& agents);

}  // namespace zelk
