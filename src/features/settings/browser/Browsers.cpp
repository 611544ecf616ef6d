/*
 * Asks the service for the browsers the user allowed and has it forget one, always taking the list
 * from the service's reply.
 */
#include "features/settings/browser/Browsers.h"

#include "engine/Engine.h"
#include "system/Updates.h"

namespace zelk {

std::optional<TrustedBrowser> TrustedBrowser::decode(const Json& json)
{
    return TrustedBrowser{
        json.text("name", "?"), json.text("signer", "?"), json.text("team", {}), json.text("bundle", {})};
}

bool Browsers::needsInstallSteps() const
{
    const auto connected = [](const KnownBrowser& browser) { return browser.connected(Engine::shared().browsers()); };
    // all_of holds for an empty list, so no installed browser means no steps; with two installed
    // and one connected, they show.
    return !Updates::shared().enabled && !std::ranges::all_of(installed(), connected);
}

Task<> Browsers::load()
{
    const auto self = shared_from_this();
    const Json reply = (co_await Engine::shared().callQuietly("browsers")).toObject();
    trusted = decodeAll<TrustedBrowser>(reply.objects("trusted"));
}

Task<> Browsers::forget(QString bundle)
{
    const auto self = shared_from_this();
    co_await Engine::shared().callQuietly("forget_browser", {{"bundle", bundle}});
    // The row goes away through this reload, not through a local removal.
    co_await load();
}

}  // namespace zelk
