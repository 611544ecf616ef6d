// The live picture of the default camera.
#pragma once

#include "core/Task.h"

#include <QImage>
#include <QObject>

namespace zelk {

class Camera {
public:
    /// Called on the main thread. A frame without a picture is a null image.
    using Sink = std::function<void(const QImage& frame)>;

    virtual ~Camera() = default;

    /// Whether a camera may be used. It may take a while, and turns nothing on.
    virtual Task<bool> requestAccess() = 0;
    /// Once access is granted: the camera runs for as long as the result lives. Without a device no frame comes.
    virtual std::unique_ptr<QObject> start(Sink sink) = 0;
};

}  // namespace zelk
