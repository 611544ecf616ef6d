#include "model/requests/BypassRequest.h"

#include <algorithm>
#include <cmath>

namespace zelk {
namespace {

// Read as a real: a number too large for an integer must not count as missing, which would mean for ever.
std::optional<qint64> wholeHours(std::optional<double> hours)
{
    if (!hours || *hours != std::floor(*hours))
        return std::nullopt;
    return qint64(std::clamp<double>(*hours, -BypassRequest::mostHours, BypassRequest::mostHours));
}

}  // namespace

BypassRequest BypassRequest::decode(const Json& args)
{
    return {
        .entry = args.text("entry", "?"),
        .entryID = args.text("entry_id"),
        .sites = args.texts("sites"),
        .apps = args.texts("apps"),
        .agent = args.text("agent"),
        .reason = args.text("reason"),
        .hours = wholeHours(args.number("hours")),
        .expiresIn = args.number("expires_in"),
    };
}

BypassRequest BypassRequest::forEntry(const Entry& entry)
{
    return {.entry = entry.name, .entryID = entry.id, .sites = entry.sites, .apps = entry.apps};
}

}  // namespace zelk
