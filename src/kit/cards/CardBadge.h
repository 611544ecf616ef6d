// The small tile that stands for a card in lists and fields, centred in a square.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View CardBadge(Value<QString> brand, int size);

void paintCardBadge(QPainter& painter, const QRectF& box, const QString& brand);
/// How far its shadow reaches beyond the square.
QMargins cardBadgeOverflow(int size);

}  // namespace zelk
