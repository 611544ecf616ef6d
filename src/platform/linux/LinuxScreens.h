// Pictures of the screens: from the X server, or on Wayland through the Screenshot portal.
#pragma once

#include "platform/Screens.h"

namespace zelk {

class LinuxScreens final : public Screens {
public:
    bool permitted() override { return true; }
    Task<QList<QImage>> capture() override;
};

}  // namespace zelk
