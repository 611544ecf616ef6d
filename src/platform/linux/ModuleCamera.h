// The camera, through the module beside the program, which costs nothing until it is first asked for.
#pragma once

#include "platform/Camera.h"
#include "platform/camera/Capture.h"

namespace zelk {

class ModuleCamera final : public Camera {
public:
    /// The desktop asks nobody; false only when the module cannot be loaded.
    Task<bool> requestAccess() override;
    std::unique_ptr<QObject> start(Sink sink) override;

private:
    decltype(&zelkStartCapture) m_startCapture = nullptr;
};

}  // namespace zelk
