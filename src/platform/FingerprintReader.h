// The computer's fingerprint reader, which serves one listener at a time.
#pragma once

#include <functional>

namespace zelk {

class FingerprintReader {
public:
    enum class Reading {
        match,
        noMatch,
        unclear,  // does not count as a try
        unavailable,
    };

    virtual ~FingerprintReader() = default;

    /// Whether the user has a finger enrolled, as last learnt.
    virtual bool enrolled() = 0;
    /// Reports touches made from now on, until `stop`, the next listener, or `match` or `unavailable`.
    virtual void listen(std::function<void(Reading)> listener) = 0;
    virtual void stop() = 0;
};

}  // namespace zelk
