// The account's password, checked by PAM's login service.
#pragma once

#include "platform/Account.h"

namespace zelk {

class PamAccount final : public Account {
public:
    Task<bool> check(QString password) override;
};

}  // namespace zelk
