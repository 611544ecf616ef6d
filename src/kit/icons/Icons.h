// The icons of websites and applications, each with a tint taken from it. Whoever asks is told when one arrives.
#pragma once

#include "core/Observe.h"
#include "core/Shared.h"
#include "kit/icons/IconSearch.h"

#include <QColor>

#include <unordered_map>

namespace zelk {

/// An empty host or identifier stands for none. Each one is looked up once in a run, when it is first asked for.
class Icons : public QObject, public Shared<Icons> {
public:
    using Search = std::function<Task<QImage>(QString host, QPointer<QObject> owner)>;

    /// The tint of whatever has no colour of its own.
    static constexpr QColor neutral{153, 153, 153};

    explicit Icons(Search search = IconSearch::fetch);

    /// Null until it has been read from the disk cache or found on the web.
    QImage image(const QString& host);
    /// Null when the application is not installed.
    QImage app(const QString& id);
    /// That of the known browser with this name, in our table or on this desktop. Null for any other name.
    QImage browser(const QString& name);
    /// That of the site when one is given, else that of the application.
    QColor tint(const QString& site, const QString& app = {});

private:
    struct Icon {
        QImage image;
        QColor tint = neutral;
    };

    const Icon& siteIcon(const QString& host);
    const Icon& appIcon(const QString& id);
    void load(const QString& host);
    void set(const QString& host, const QImage& image);
    Task<> searchWaitingHosts();

    Search m_search;
    std::unordered_map<QString, Property<Icon>> m_sites;
    std::unordered_map<QString, Icon> m_apps;
    std::unordered_map<QString, QString> m_browserIDs;
    QStringList m_waiting;
    int m_searches = 0;
};

}  // namespace zelk
