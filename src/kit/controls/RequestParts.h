// The pieces that the windows of an agent's requests share.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// A phrase in running text, underlined with dots, that shows `note` on hover. It neither wraps nor is cut.
View HoverHint(Value<QString> phrase, Value<QString> note);

/// What an agent said about its request, as a chat bubble beside its avatar.
View AgentNote(Value<QString> agent, Value<QString> note);

/// A wash of colour that fades out downwards: `content.underlay(RequestWash(tint))`. The pointer passes through it.
View RequestWash(Value<Color> tint);

}  // namespace zelk
