// An agent, or the user, wants agents to use an entry without asking.
#pragma once

#include "model/Entry.h"

namespace zelk {

struct BypassRequest {
    /// A hundred years: as good as any longer time, and its end is still a date that the service can read.
    static constexpr qint64 mostHours = 100 * 365 * 24;

    QString entry;
    std::optional<QString> entryID;
    QStringList sites;
    QStringList apps;
    std::optional<QString> agent;  // none: the user asked
    std::optional<QString> reason;
    std::optional<qint64> hours;
    std::optional<double> expiresIn;

    static BypassRequest decode(const Json& args);
    /// The user's own Turn On Bypass.
    static BypassRequest forEntry(const Entry& entry);
};

}  // namespace zelk
