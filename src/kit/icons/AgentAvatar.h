// The round badge of an agent: a browser's icon, or a logo or initial on the agent's colour.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `failed` adds a red cross, which sticks out of the lower right corner.
View AgentAvatar(Value<QString> agent, int size, Value<bool> failed = false);

/// For a list that paints its own rows.
void paintAgentAvatar(QPainter& painter, const QRectF& box, const QString& agent, bool failed = false);

}  // namespace zelk
