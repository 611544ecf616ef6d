// The CSV exports of password managers and authenticators, whose columns are told by their header row.
#pragma once

#include "service/import/Export.h"

namespace zelk::service {

/// False when the first row names no column of passwords or of 2FA secrets.
bool readTable(const QString& text, Export& found);

}  // namespace zelk::service
