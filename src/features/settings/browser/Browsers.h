// The known browsers that are installed, and the others that the user allowed.
#pragma once

#include "core/Json.h"
#include "core/Observe.h"
#include "core/Task.h"
#include "system/KnownBrowser.h"

namespace zelk {

struct TrustedBrowser {
    QString name;
    QString signer;
    QString team;
    QString bundle;

    static std::optional<TrustedBrowser> decode(const Json& json);
    bool operator==(const TrustedBrowser&) const = default;
};

class Browsers : public std::enable_shared_from_this<Browsers> {
public:
    Property<QList<KnownBrowser>> installed;
    /// Empty when the service cannot say.
    Property<QList<TrustedBrowser>> trusted;

    /// Whether some browser still needs the extension, in a build where it is loaded by hand.
    bool needsInstallSteps() const;

    Task<> load();
    Task<> forget(QString bundle);
};

}  // namespace zelk
