// The sheet in which the user holds QR codes up to the camera.
#pragma once

#include "features/importer/camera/CameraScanner.h"
#include "kit/layout/View.h"

namespace zelk {

/// The camera runs only while it is on screen. `found` hears of each distinct code; closing is up to the owner.
View CameraSheet(const QString& hint, CameraScanner::Found found, Action done);

}  // namespace zelk
