// The agents that the service's `connect` command can add zelk to.
#pragma once

#include "core/Json.h"
#include "core/Task.h"

namespace zelk {

struct OtherAgent {
    QString id;
    QString name;
    bool installed = false;
    bool connected = false;

    static std::optional<OtherAgent> decode(const Json& json);

    /// The service beside this program, whatever `ZELK_BIN` says.
    static QString exe();
    /// Empty when the command fails or prints anything else.
    static Task<QList<OtherAgent>> list(QString program);
    /// Gives what went wrong, unless all went well.
    static Task<std::optional<QString>> connect(QString program, QString id);

    bool operator==(const OtherAgent&) const = default;
};

}  // namespace zelk
