// The Settings window and its five tabs. The chosen tab is a preference, so anything can open it on one.
#pragma once

#include "kit/layout/ViewWindow.h"

namespace zelk {

/// It goes when it is closed, and with it all that its tabs held.
class SettingsWindow final : public ViewWindow {
public:
    SettingsWindow();

private:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace zelk
