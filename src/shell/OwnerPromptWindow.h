// The window in which the owner gives the account's password or a fingerprint.
#pragma once

#include "platform/OwnerPrompt.h"

namespace zelk {

/// Opens it on top of all others. It closes when the prompt ends, and closing it cancels the prompt.
void showOwnerPrompt(std::shared_ptr<OwnerPrompt> prompt);

}  // namespace zelk
