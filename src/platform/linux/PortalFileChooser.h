// Choosing files through the desktop portal's file chooser, which GNOME and KDE provide, on X11 and Wayland alike.
#pragma once

#include "platform/FileChooser.h"

namespace zelk {

class PortalFileChooser final : public FileChooser {
public:
    PortalFileChooser();

    Task<std::optional<FileAnswer>> choose(FileQuestion question) override;
};

}  // namespace zelk
