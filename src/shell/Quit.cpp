/*
 * Runs `now` directly or after a confirming alert, as the preference says.
 */
#include "shell/Quit.h"

#include "kit/controls/Alert.h"
#include "system/Prefs.h"

namespace zelk {

Task<> Quit::request()
{
    Quit& quit = shared();
    if (Prefs::shared().askBeforeQuit.peek()) {
        // A second request while the alert is open ends here, so alerts don't pile up.
        if (std::exchange(quit.m_asking, true))
            co_return;
        const AlertAnswer answer = co_await showAlert({
            .message = "Quit zelk?",
            .detail = "agents lose access to your logins, 2FA codes and cards until you open zelk again.",
            .buttons = {{"Quit"}, {"Cancel"}},
            .suppression = "Don't ask again",
        });
        quit.m_asking = false;
        if (!answer.isFirst())
            co_return;
        // Reached only after Quit: with Cancel, a ticked "Don't ask again" is not kept.
        if (answer.suppressed)
            Prefs::shared().askBeforeQuit = false;
    }
    quit.now();
}

}  // namespace zelk
