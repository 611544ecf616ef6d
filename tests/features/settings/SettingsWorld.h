// An open vault, and the Settings window on one of its tabs.
#pragma once

#include "features/settings/SettingsWindow.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"
#include "system/Updates.h"

namespace zelk {

struct SettingsTest : ShellTest {
    SettingsTest() { openVault(); }
    ~SettingsTest() override { delete window; }

    Ui open(const QString& tab)
    {
        if (!updates)
            updates.emplace([](const Updates::Finding&) {});
        prefs.settingsTab = tab;
        window = new SettingsWindow;
        const Ui shown(window);
        settle();
        return shown;
    }

    void settle()
    {
        service.settle();
        Ui::settle();
    }

    std::optional<Updates> updates;
    QPointer<SettingsWindow> window;
};

}  // namespace zelk
