// Tailscale, the outside application that remote approvals travel over.
#pragma once

#include "kit/style/Color.h"
#include "model/RemoteStatus.h"

namespace zelk {

namespace Tailscale {

struct Dot {
    QString text;
    Color color;
};

/// Its state in words, as far as the service knows it.
Dot dot(const std::optional<RemoteStatus>& status);

void open();
void openDownloadPage();

}  // namespace Tailscale

}  // namespace zelk
