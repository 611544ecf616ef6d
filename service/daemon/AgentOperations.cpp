// The agents' side belongs to a full service. This one answers truthfully that there is nothing there.
#include "service/daemon/Operations.h"

namespace zelk::service {
namespace {

constexpr const char* noRemote = "this zelk service has no remote approvals, so it keeps no PIN";

QJsonValue remoteStatus(Context&, const Arguments&)
{
    // For a state of Tailscale that it doesn't know, the application shows the error.
    return QJsonObject{{"pin_set", false}, {"on", false}, {"locked", false}, {"listening", false},
        {"tailscale", "unknown"}, {"devices", QJsonArray()}, {"error", noRemote}};
}

QJsonValue refuseRemote(Context&, const Arguments&)
{
    throw unsupported(noRemote);
}

QJsonValue refuseAgents(Context&, const Arguments&)
{
    throw unsupported("this zelk service doesn't serve agents");
}

QJsonValue browsers(Context&, const Arguments&)
{
    return QJsonObject{{"trusted", QJsonArray()}};
}

QJsonValue nothingToForget(Context&, const Arguments&)
{
    return {};
}

constexpr Operation operations[] = {
    {"remote_status", remoteStatus},
    {"remote_off", remoteStatus},
    {"remote_forget", remoteStatus},
    {"remote_set_pin", refuseRemote},
    {"check_pin", refuseRemote},
    {"ask_here", refuseAgents},
    {"cut_off", refuseAgents},
    {"browsers", browsers},
    {"forget_browser", nothingToForget},
    {"forget_approvals", nothingToForget},
};

}  // namespace

std::span<const Operation> agentOperations()
{
    return operations;
}

}  // namespace zelk::service
