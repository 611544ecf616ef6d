// What a prompt says the user is allowing, when the service asks for an approval.
#pragma once

#include "core/Json.h"

namespace zelk {

/// An action with the entry that it is about: "copy its password" becomes "copy GitHub’s password".
QString actionPhrase(const QString& action, const QString& entry);

/// The request's own "prompt", or a sentence of its agent, action and entry: "let Claude Code copy GitHub’s password".
QString approvalReason(const Json& args, const QString& defaultAction);

}  // namespace zelk
