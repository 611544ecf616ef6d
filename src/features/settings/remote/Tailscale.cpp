/*
 * Turns the service's report on Tailscale into a short text and a colour, and launches the
 * application or its download page through the platform's workspace.
 */
#include "features/settings/remote/Tailscale.h"

#include "kit/style/Palette.h"
#include "platform/Platform.h"

namespace zelk {

Tailscale::Dot Tailscale::dot(const std::optional<RemoteStatus>& status)
{
    if (!status)
        return {"checking", Ink::secondary};
    if (status->tailscale == u"stopped")
        return {"not connected: turn it on, here and on your phone", Tint::orange};
    if (status->tailscale == u"missing")
        return {"not installed: remote needs it on this Mac and your phone", Tint::orange};
    if (status->tailscale != u"running")
        return {status->error.value_or("zelk can't tell if it's running"), Tint::orange};
    // From here on Tailscale runs. An error outranks the listening test, so it shows even when
    // nothing listens yet.
    if (status->on && status->error)
        return {*status->error, Tint::red};
    if (status->on && !status->listening)
        return {"connected, but zelk isn't reachable yet", Tint::orange};
    // Also reached while `on` is false: green speaks of the connection alone.
    return {status->ip ? "connected, this Mac is " + *status->ip : "connected", Tint::green};
}

void Tailscale::open()
{
    Workspace& workspace = Platform::shared().workspace();
    // The second identifier is tried only when the first launch reports failure.
    if (!workspace.launch("io.tailscale.ipn.macsys"))
        workspace.launch("io.tailscale.ipn.macos");
}

void Tailscale::openDownloadPage()
{
    Platform::shared().workspace().open(QUrl("https://tailscale.com/download"));
}

}  // namespace zelk
