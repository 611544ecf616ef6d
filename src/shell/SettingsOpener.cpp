/*
 * Stores the wanted tab before running the action that shows the window.
 */
#include "shell/SettingsOpener.h"

#include "system/Prefs.h"

namespace zelk {

void SettingsOpener::open(const std::optional<QString>& tab)
{
    if (tab)
        Prefs::shared().settingsTab = *tab;
    shared().action();
}

}  // namespace zelk
