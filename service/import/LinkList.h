// The otpauth links and transfer codes in a text: QR payloads, a list with one a line, Ente Auth's export.
#pragma once

#include "service/import/Export.h"

namespace zelk::service {

/// False when the text holds none.
bool readLinkList(const QString& text, Export& found);

}  // namespace zelk::service
