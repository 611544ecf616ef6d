// The payload of Google Authenticator's "Transfer accounts" QR code: several secrets in a protocol buffer.
#pragma once

#include "service/import/Export.h"
#include "service/otp/Link.h"

namespace zelk::service {

/// Fails for a payload that is damaged.
void readTransferCode(const Link& link, Export& found);

}  // namespace zelk::service
