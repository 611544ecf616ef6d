// The desktop's Secret Service, through libsecret.
#pragma once

#include "platform/Keyring.h"

namespace zelk {

class SecretKeyring final : public Keyring {
public:
    Task<std::optional<QByteArray>> read(Item item) override;
    Task<> write(Item item, QByteArray secret) override;
};

}  // namespace zelk
