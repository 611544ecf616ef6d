/*
 * Puts the five settings tabs into one window of fixed size and handles its opening and closing.
 * The tab view is bound to the stored preference, so choosing a tab and setting the preference
 * elsewhere act on the same value. Escape goes through close(), and so ends in the same close
 * handler as the window's own button.
 */
#include "features/settings/SettingsWindow.h"

#include "features/settings/agents/AgentSettings.h"
#include "features/settings/browser/BrowserSettings.h"
#include "features/settings/general/GeneralSettings.h"
#include "features/settings/remote/RemoteSettings.h"
#include "features/settings/vault/VaultSettings.h"
#include "kit/Kit.h"
#include "shell/Placement.h"
#include "system/Prefs.h"
#include "system/Presence.h"

namespace zelk {
namespace {

constexpr int tabBarHeight = 64;

View SettingsView()
{
    // The agents tab gets a new AgentConnections whenever its builder runs, so messages and flags
    // from an earlier one don't carry over. The height comes to 470 + 64 = 534.
    return tabView(
        {
            {"general", "General", "gearshape", GeneralSettings},
            {"browser", "Browser", "globe", BrowserSettings},
            {"agents", "Agents", "terminal", [] { return AgentSettings(std::make_shared<AgentConnections>()); }},
            {"remote", "Remote", "iphone.radiowaves.left.and.right", RemoteSettings},
            {"vault", "Vault", "lock", VaultSettings},
        },
        Prefs::shared().settingsTab)
        .size(560, 470 + tabBarHeight);
}

}  // namespace

SettingsWindow::SettingsWindow()
    : ViewWindow(SettingsView())
{
    setWindowTitle("Settings");
    View(this).onShortcut(Qt::Key_Escape, [this] { close(); });  // as every other window of the application
    // Fitting comes before centring, which needs the final size.
    fit();
    centreOnScreen(this);
    Presence::adopt(this, "Settings");
}

void SettingsWindow::closeEvent(QCloseEvent*)
{
    retire(this);
}

}  // namespace zelk
