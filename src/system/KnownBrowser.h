// The Chromium-family browsers that the extension works with.
#pragma once

#include <QStringList>

namespace zelk {

struct KnownBrowser {
    QString id;  // its bundle identifier
    QString name;

    static const QList<KnownBrowser>& all();
    /// Those of `all` that are installed at this moment, in its order.
    static QList<KnownBrowser> installed();

    /// Whether it is among the browsers that the service names as connected.
    bool connected(const QStringList& names) const;

    // Each does nothing when the browser is not installed.
    void openExtensionListing() const;
    void openExtensionsPage() const;

    bool operator==(const KnownBrowser&) const = default;
};

}  // namespace zelk
