/*
 * Runs the agent commands as coroutines and publishes what comes of them in observable properties.
 */
#include "features/settings/agents/AgentConnections.h"

#include "engine/Engine.h"
#include "system/Setup.h"

namespace zelk {

AgentConnections::AgentConnections(QString program)
    : m_program(std::move(program))
{
}

Task<> AgentConnections::load()
{
    // Holds the object through the wait, even if its tab closes meanwhile. The object must
    // therefore be owned by a shared pointer.
    const auto self = shared_from_this();
    plugin = Setup::claudePluginInstalled();
    QList<OtherAgent> listed = co_await OtherAgent::list(m_program);
    listed.removeIf([](const OtherAgent& agent) { return !agent.installed && !agent.connected; });
    others = listed;
}

Task<> AgentConnections::connect(QString id)
{
    const auto self = shared_from_this();
    connecting = id;
    // Success gives no value, which also clears an earlier problem.
    problem = co_await OtherAgent::connect(m_program, id);
    co_await load();
    // Cleared after the reload, so the buttons stay disabled until the list shows the new
    // connection.
    connecting = std::nullopt;
}

Task<> AgentConnections::forgetApprovals()
{
    const auto self = shared_from_this();
    try {
        co_await Engine::shared().call("forget_approvals");
        forgot = true;
        problem = std::nullopt;
    } catch (const ZelkError& error) {
        problem = error.message;
    }
}

}  // namespace zelk
