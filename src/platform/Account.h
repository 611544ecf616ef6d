// The account of the user who is logged in.
#pragma once

#include "core/Task.h"

#include <QString>

namespace zelk {

class Account {
public:
    virtual ~Account() = default;

    /// True only when the system asked for the password and accepted it. Never fails.
    virtual Task<bool> check(QString password) = 0;
};

}  // namespace zelk
