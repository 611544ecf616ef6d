// The vault key, which is also the user's recovery key, in the login keyring. A development run never touches it.
#pragma once

#include "core/Task.h"

#include <QString>

#include <optional>

namespace zelk::Keychain {

/// None when there is no key, or it cannot be had.
Task<std::optional<QString>> read();
/// Like `read`, but fails with `ZelkError` "keychain" when the keyring could not be asked.
Task<std::optional<QString>> lookUp();
/// Fails with `ZelkError` "keychain", and then leaves the old key.
Task<> write(QString key);

/// Five groups of five characters, 125 random bits in all. Fails with a `ZelkError` when the system has none to give.
QString newKey();
/// A recovery key as the user typed it, in the form that `newKey` makes; any other text is only trimmed.
QString normalized(const QString& typed);

}  // namespace zelk::Keychain
