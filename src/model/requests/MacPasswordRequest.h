// The service needs the account's password to run a command as root.
#pragma once

#include "core/Json.h"

namespace zelk {

struct MacPasswordRequest {
    QString agent;
    QString command;
    std::optional<double> expiresIn;

    static MacPasswordRequest decode(const Json& args);
};

}  // namespace zelk
