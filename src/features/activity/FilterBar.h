// The row of controls that narrows the activity feed.
#pragma once

#include "features/activity/ActivityFeed.h"
#include "kit/layout/View.h"

namespace zelk {

View FilterBar(const std::shared_ptr<ActivityFeed>& feed);

}  // namespace zelk
