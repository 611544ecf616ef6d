// Choosing files through the desktop portal's file chooser, which GNOME and KDE provide, on X11 and Wayland alike.
#pragma once

#include "platform/FileChooser.h"

namespace zelk {

class PortalFileChooser final : public FileChooser {
public:
    PortalFileChooser();

    /// One chooser at a time. One that is up may have dropped behind other windows, where nothing of ours can bring
    /// it forward: a second question closes it, which then answers as if cancelled, and the new one comes in front.
    Task<std::optional<FileAnswer>> choose(FileQuestion question) override;

private:
    /// The token of the request whose chooser is up; empty when none is.
    QString m_open;
};

}  // namespace zelk
