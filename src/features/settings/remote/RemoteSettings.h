// The Remote tab: the state of approvals from the phone, their PIN, and the paired devices.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

View RemoteSettings();

}  // namespace zelk
