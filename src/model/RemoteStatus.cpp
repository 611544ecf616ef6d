/*
 * Reads the service's report into plain values and picks a symbol for a device from its system.
 * Missing flags read as off, so an empty report gives a status with nothing set, not a failure.
 */
#include "model/RemoteStatus.h"

namespace zelk {
namespace {

constexpr std::pair<QStringView, const char*> deviceSymbols[] = {
    {u"ios", "iphone"},
    {u"ipados", "ipad"},
    {u"android", "smartphone"},
    {u"macos", "laptopcomputer"},
};

}  // namespace

std::optional<RemoteDevice> RemoteDevice::decode(const Json& json)
{
    // The id is the one field a device can't do without; a missing name becomes "a device", and
    // the system and both dates may stay unset.
    const std::optional<QString> id = json.text("id");
    if (!id)
        return std::nullopt;
    return RemoteDevice{
        .id = *id,
        .name = json.text("name", "a device"),
        .os = json.text("os"),
        .paired = json.date("paired"),
        .seen = json.date("seen"),
    };
}

QString RemoteDevice::symbol() const
{
    // The table's names are lower-case, so the reported one is lowered first: "iPadOS" matches
    // "ipados" and gives "ipad". A missing or unlisted system ends at the desktop symbol.
    for (const auto& [system, name] : deviceSymbols) {
        if (os && os->toLower() == system)
            return name;
    }
    return "desktopcomputer";
}

RemoteStatus RemoteStatus::decode(const Json& json)
{
    return {
        .pinSet = json.flag("pin_set", false),
        .on = json.flag("on", false),
        .locked = json.flag("locked", false),
        .tailscale = json.text("tailscale", "missing"),
        .ip = json.text("ip"),
        .url = json.text("url"),
        .listening = json.flag("listening", false),
        .error = json.text("error"),
        .devices = decodeAll<RemoteDevice>(json.objects("devices")),
    };
}

}  // namespace zelk
