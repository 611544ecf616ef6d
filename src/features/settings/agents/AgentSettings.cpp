/*
 * Lays out the agents tab as three form sections over one shared AgentConnections. The views read
 * its properties through functions and start its tasks on clicks; results come back through those
 * properties and not through the calls. Each closure holds the shared pointer by value, so the
 * object lives as long as the views that use it.
 */
#include "features/settings/agents/AgentSettings.h"

#include "features/settings/SettingsParts.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

using Agents = std::shared_ptr<AgentConnections>;

View pluginSection(const Agents& agents)
{
    // One condition for both places: the status word, and the two commands to copy, which
    // disappear once the plugin is installed.
    const auto missing = [=] { return !agents->plugin(); };
    return formSection(
        {.header = "Claude Code",
            .footer = text(
                "MCP tools plus a skill that teaches Claude how to log in, get codes and ask you to save a login.")},
        formRow("zelk plugin",
            when(
                missing, [] { return text("not installed").ink(Ink::secondary); },
                [] { return inPlace("Installed"); })),
        when(missing, [] {
            return group(CopyLine("/plugin marketplace add tamrix/zelk"), CopyLine("/plugin install zelk@zelk"));
        }));
}

View agentRow(const Agents& agents, const OtherAgent& agent)
{
    // A plain value from the list, not a property: the row changes when a reload replaces the
    // list.
    if (agent.connected)
        return formRow(agent.name, inPlace("Connected"));
    // The label compares ids, so just the row being connected says "Connecting…", while the button
    // is disabled in every row as long as any id is set. That keeps two connections from being
    // started at once from here.
    return formRow(agent.name, SoftButton([=] {
        return QString(agents->connecting() == agent.id ? "Connecting…" : "Connect");
    }).enabled([=] {
          return !agents->connecting();
      }).onClick([=] { agents->connect(agent.id); }));
}

View othersSection(const Agents& agents)
{
    return formSection(
        {.header = "Other agents",
            .footer = problemOr(agents->problem, Ink::red,
                "Connect adds zelk's MCP server to that agent's settings and keeps a copy of the old file. Restart the "
                "agent afterwards. Any other agent can run zelk mcp as an MCP server, or use the zelk command.")},
        each([=] { return agents->others(); }, std::bind_front(agentRow, agents)),
        formRow("Anything else", CopyLine("zelk mcp").width(220)));
}

View approvalsSection(const Agents& agents)
{
    return formSection(
        {}, formRow("Touch ID approvals", "one approval lets an agent use that entry for 10 minutes", SoftButton([=] {
            // Once the approvals are forgotten the button stays disabled for as long as this model
            // lives, since nothing here sets the flag back.
            return QString(agents->forgot() ? "Forgotten" : "Forget All");
        }).enabled([=] { return !agents->forgot(); }).onClick([=] { agents->forgetApprovals(); })));
}

}  // namespace

View AgentSettings(const Agents& agents)
{
    // Loads on showing, not on building, so the plugin state and the list are read again when the
    // tab is shown again.
    return groupedForm(pluginSection(agents), othersSection(agents), approvalsSection(agents)).onShow([=] {
        agents->load();
    });
}

}  // namespace zelk
