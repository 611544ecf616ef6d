// The JSON exports of 2FAS, Aegis and Raivo.
#pragma once

#include "service/import/Export.h"

namespace zelk::service {

/// False when the text is none of them. Fails for an export that is encrypted.
bool readAuthenticatorJson(const QString& text, Export& found);

}  // namespace zelk::service
