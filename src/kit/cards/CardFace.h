// The picture of a payment card, which leans towards the pointer and turns over.
#pragma once

#include "kit/cards/CardDetails.h"
#include "kit/layout/View.h"

namespace zelk {

/// As tall as a card of this width is. Chain `onClick` and `help` onto it.
View CardFace(Value<CardDetails> card, int width);

}  // namespace zelk
