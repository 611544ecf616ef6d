/*
 * Reads a request to use a login on another site, and names what is wanted.
 */
#include "model/requests/SiteRequest.h"

namespace zelk {

SiteRequest SiteRequest::decode(const Json& args)
{
    // Read first because it is also the fallback for `domain`: without one, the user has to type
    // the whole host.
    const QString site = args.text("site", {});
    return {
        .entry = args.text("entry", "?"),
        .entryID = args.text("entry_id"),
        .site = site,
        .domain = args.text("domain", site),
        .known = args.texts("known"),
        .agent = args.text("agent", "an agent"),
        .reason = args.text("reason", {}),
        .what = args.text("what", "login"),
        .expiresIn = args.number("expires_in"),
    };
}

QString SiteRequest::thing() const
{
    return what == "2fa_code" ? "2FA code" : "login";
}

}  // namespace zelk
