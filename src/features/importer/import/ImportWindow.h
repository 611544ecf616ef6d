// The window that brings in logins and 2FA codes from other applications.
#pragma once

namespace zelk {

/// Opens it, or brings it forward as it is.
void showImport();

}  // namespace zelk
