/*
 * Reads a browser's request to fill; a missing name becomes "a browser", other missing texts are
 * empty, and the expiry may stay unset.
 */
#include "model/requests/BrowserRequest.h"

namespace zelk {

BrowserRequest BrowserRequest::decode(const Json& args)
{
    return {
        .name = args.text("name", "a browser"),
        .bundle = args.text("bundle", {}),
        .team = args.text("team", {}),
        .signer = args.text("signer", {}),
        .path = args.text("path", {}),
        .expiresIn = args.number("expires_in"),
    };
}

}  // namespace zelk
