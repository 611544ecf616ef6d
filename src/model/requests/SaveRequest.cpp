/*
 * Reads a request to save or complete a login, and brings its needs to the words that the type's
 * own checks look for.
 */
#include "model/requests/SaveRequest.h"

namespace zelk {

SaveRequest SaveRequest::decode(const Json& args)
{
    QStringList needs = args.texts("needs");
    // `needsCode` knows only "totp", so a request that says "2fa" would otherwise not ask for a
    // code.
    std::ranges::replace(needs, QString("2fa"), QString("totp"));
    const std::optional<Json> existing = args.object("existing");
    return {.name = args.text("name", ""),
        .site = args.text("site"),
        .app = args.text("app"),
        .username = args.text("username"),
        .needs = needs,
        .note = args.text("note"),
        .agent = args.text("agent", "an agent"),
        .existing = existing ? Entry::decode(*existing) : std::nullopt,
        .ask = args.text("ask"),
        .expiresIn = args.number("expires_in")};
}

}  // namespace zelk
