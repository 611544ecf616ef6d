// The login item, as an entry in the user's autostart folder.
#pragma once

#include "platform/LoginItem.h"

namespace zelk {

class Autostart final : public LoginItem {
public:
    Status status() override;
    void setRegistered(bool registered) override;
};

}  // namespace zelk
