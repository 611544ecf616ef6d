// The state of the service link and of the vault.
#pragma once

#include <QString>

namespace zelk {

struct EngineState {
    enum Phase {
        needsKey,  // the vault exists, but no key at hand opens it
        failed,  // the service cannot be used
        starting,
        ready,
        locked,
    };

    EngineState(Phase phase = starting, QString message = {})
        : phase(phase)
        , message(std::move(message))
    {
    }

    Phase phase;
    QString message;  // why, with `needsKey` and `failed`

    bool operator==(const EngineState&) const = default;
    bool operator==(Phase other) const { return phase == other; }
};

}  // namespace zelk
