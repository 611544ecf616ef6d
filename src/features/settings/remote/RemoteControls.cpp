/*
 * Sends the tab's changes to the service and funnels their failures through report() into
 * `problem`, which the PIN section shows.
 */
#include "features/settings/remote/RemoteControls.h"

#include "engine/Engine.h"
#include "kit/controls/Alert.h"
#include "system/Auth.h"

namespace zelk {

Task<> RemoteControls::setPIN(QString pin)
{
    const auto self = shared_from_this();
    // Clears the last failure before the prompt, so an old message does not stand beside a new
    // attempt.
    problem = std::nullopt;
    if (co_await Auth::confirm("set the PIN for zelk remote"))
        co_await report(Engine::shared().setRemotePIN(pin));
    else
        problem = "the PIN wasn't changed: Touch ID didn't go through.";
}

Task<> RemoteControls::forget(QString device)
{
    return report(Engine::shared().forgetDevice(std::move(device)));
}

Task<> RemoteControls::turnOff()
{
    const auto self = shared_from_this();
    const AlertAnswer answer = co_await showAlert(
        {"Turn off remote?", "zelk forgets the PIN and every paired device. links agents already sent stop working.",
            {{"Turn Off", true}, {"Cancel"}}});
    // Any answer but the first leaves remote as it was.
    if (answer.isFirst())
        co_await report(Engine::shared().remoteOff());
}

Task<> RemoteControls::report(Task<> change)
{
    const auto self = shared_from_this();
    // The await must stay inside the try, since a ZelkError from the service's call surfaces
    // there.
    try {
        co_await change;
    } catch (const ZelkError& error) {
        problem = error.message;
    }
}

}  // namespace zelk
