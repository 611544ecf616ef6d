// The current 2FA code of one entry.
#pragma once

#include "core/Json.h"

namespace zelk {

struct Code {
    static constexpr qint64 usualPeriod = 30;

    QString code;
    qint64 period = usualPeriod;  // in seconds, always positive

    static std::optional<Code> decode(const Json& json);
    /// The object's "period". One that is missing, zero or negative is the usual one, so it is safe to divide by.
    static qint64 periodIn(const Json& json);

    bool operator==(const Code&) const = default;
};

}  // namespace zelk
