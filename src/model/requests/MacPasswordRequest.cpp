/*
 * Reads a request for the account's password; without a command, the text is empty.
 */
#include "model/requests/MacPasswordRequest.h"

namespace zelk {

MacPasswordRequest MacPasswordRequest::decode(const Json& args)
{
    return {
        .agent = args.text("agent", "an agent"),
        .command = args.text("command", {}),
        .expiresIn = args.number("expires_in"),
    };
}

}  // namespace zelk
