// The state of approvals from a paired phone, as the service reports it.
#pragma once

#include "core/Json.h"

namespace zelk {

struct RemoteDevice {
    QString id;
    QString name;
    std::optional<QString> os;
    std::optional<QDateTime> paired;
    std::optional<QDateTime> seen;

    /// None without an id.
    static std::optional<RemoteDevice> decode(const Json& json);

    /// The name of the symbol that pictures it.
    QString symbol() const;

    bool operator==(const RemoteDevice&) const = default;
};

struct RemoteStatus {
    bool pinSet = false;
    bool on = false;
    bool locked = false;  // turned off after wrong PINs
    QString tailscale = "missing";  // or "running", "stopped", or another word when the service cannot tell
    std::optional<QString> ip;
    std::optional<QString> url;
    bool listening = false;
    std::optional<QString> error;
    QList<RemoteDevice> devices;

    static RemoteStatus decode(const Json& json);
    bool operator==(const RemoteStatus&) const = default;
};

}  // namespace zelk
