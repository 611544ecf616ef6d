/*
 * Answers at once with whatever icon is known and fills in the websites' icons later. The first
 * request for a host makes an empty entry and queues a load, which tries the disk cache and then
 * puts the host on a waiting list. A limited number of search coroutines empty that list, and each
 * result goes through set, which updates the property that callers have read. Application icons
 * are fetched on the spot instead.
 */
#include "kit/icons/Icons.h"

#include "core/Environment.h"
#include "core/ZelkError.h"
#include "kit/icons/IconRules.h"
#include "platform/Platform.h"
#include "system/KnownBrowser.h"

#include <QDir>
#include <QSaveFile>

namespace zelk {
namespace {

// Scrolling through a large vault asks for thousands of icons, and each search holds sockets and a thread.
constexpr int mostSearches = 16;
constexpr int appIconSide = 128;

QString cacheFolder()
{
    return Environment::supportDir() + "/icons";
}

QString cacheFile(const QString& host)
{
    return cacheFolder() + u'/' + host + ".png";
}

QImage readCached(const QString& host)
{
    // A cached file passes the same checks as a download; one that fails them counts as missing,
    // and the host is searched for again.
    QFile file(cacheFile(host));
    return file.open(QFile::ReadOnly) ? IconRules::decode(file.read(IconRules::largestFile)) : QImage();
}

/// A failure only loses the file.
void writeCached(const QString& host, const QImage& image)
{
    try {
        Environment::makeSupportDir();
    } catch (const ZelkError&) {
        return;
    }
    // Writes to a temporary file that replaces the real one only on commit, so a failed save
    // leaves no half-written icon.
    QSaveFile file(cacheFile(host));
    if (QDir().mkpath(cacheFolder()) && file.open(QFile::WriteOnly) && image.save(&file, "png"))
        file.commit();
}

QString browserID(const QString& name)
{
    for (const KnownBrowser& browser : KnownBrowser::all()) {
        if (browser.name == name)
            return browser.id;
        auto installed = Platform::shared().workspace().application(browser.id);
        if (installed && installed->name.remove(".app") == name)
            return browser.id;
    }
    return {};
}

}  // namespace

Icons::Icons(Search search)
    : m_search(std::move(search))
{
}

QImage Icons::image(const QString& host)
{
    return siteIcon(host).image;
}

QImage Icons::app(const QString& id)
{
    return appIcon(id).image;
}

QImage Icons::browser(const QString& name)
{
    // A name that matches no browser is remembered as an empty identifier, so the desktop is not
    // asked again.
    const auto [place, isNew] = m_browserIDs.try_emplace(name);
    if (isNew)
        place->second = browserID(name);
    return app(place->second);
}

QColor Icons::tint(const QString& site, const QString& app)
{
    return (site.isEmpty() ? appIcon(app) : siteIcon(site)).tint;
}

const Icons::Icon& Icons::siteIcon(const QString& host)
{
    // The entry stays even when nothing is found, which prevents repeated searches. References
    // into this map stay valid when others are added.
    const auto [place, isNew] = m_sites.try_emplace(host);
    const Property<Icon>& icon = place->second;
    if (isNew && IconRules::isHostName(host))
        load(host);
    return icon();
}

const Icons::Icon& Icons::appIcon(const QString& id)
{
    const auto [place, isNew] = m_apps.try_emplace(id);
    if (isNew && !id.isEmpty()) {
        const QImage image = Platform::shared().workspace().icon(id).pixmap(appIconSide).toImage();
        place->second = {image, IconRules::dominant(image).value_or(neutral)};
    }
    return place->second;
}

void Icons::load(const QString& host)
{
    // Later, because the caller is in the middle of reading or painting.
    QMetaObject::invokeMethod(
        this,
        [this, host] {
            if (const QImage cached = readCached(host); !cached.isNull())
                return set(host, cached);
            m_waiting.append(host);
            // At the limit the host just waits, and a running search takes it up.
            if (m_searches < mostSearches)
                searchWaitingHosts();
        },
        Qt::QueuedConnection);
}

void Icons::set(const QString& host, const QImage& image)
{
    m_sites[host] = Icon{image, IconRules::dominant(image).value_or(neutral)};
}

Task<> Icons::searchWaitingHosts()
{
    // Icons may be destroyed during the wait below; after that no member may be touched, not even
    // the counter.
    const QPointer<QObject> alive(this);
    ++m_searches;
    while (!m_waiting.isEmpty()) {
        const QString host = m_waiting.takeLast();  // the one most likely to be on screen still
        const QImage found = co_await m_search(host, alive);
        if (!alive)
            co_return;
        if (!found.isNull()) {
            writeCached(host, found);
            set(host, found);
        }
    }
    // Nothing suspends between finding the list empty and this line, so no host can be added
    // unseen in between.
    --m_searches;
}

}  // namespace zelk
