// The update feed: `{"version": "1.2.0", "page": "https://…"}` at an HTTPS address.
#pragma once

#include "platform/UpdateFeed.h"

namespace zelk {

class HttpsFeed final : public UpdateFeed {
public:
    /// An empty address for a build without a feed.
    explicit HttpsFeed(QUrl address)
        : m_address(std::move(address))
    {
    }

    bool exists() override { return !m_address.isEmpty(); }
    Task<Release> latest() override;

private:
    QUrl m_address;
};

}  // namespace zelk
