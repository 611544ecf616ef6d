// Where a released build learns of newer versions. Nothing is ever downloaded or run.
#pragma once

#include "core/Task.h"

#include <QUrl>

namespace zelk {

struct Release {
    QString version;
    /// Always an HTTPS address.
    QUrl page;
};

class UpdateFeed {
public:
    virtual ~UpdateFeed() = default;

    /// Whether this build names a feed.
    virtual bool exists() = 0;
    /// The newest release. Fails with `ZelkError` "update".
    virtual Task<Release> latest() = 0;
};

}  // namespace zelk
