// What the camera module offers to the program that loads it.
#pragma once

#include "platform/Camera.h"

/// Starts the default camera. Deleting the result stops it.
extern "C" Q_DECL_EXPORT QObject* zelkStartCapture(const zelk::Camera::Sink& sink);
