/*
 * Matches a fixed table of browsers against the applications that the desktop's workspace finds,
 * and opens extension pages in a chosen one. Whether a browser is installed is looked up when
 * asked and not stored, so the answers follow installs and removals while the program runs.
 */
#include "system/KnownBrowser.h"

#include "platform/Platform.h"

namespace zelk {
namespace {

Workspace& workspace()
{
    return Platform::shared().workspace();
}

}  // namespace

const QList<KnownBrowser>& KnownBrowser::all()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QList<KnownBrowser> browsers{
        {"com.google.Chrome", "Google Chrome"},
        {"com.google.Chrome.beta", "Chrome Beta"},
        {"com.google.Chrome.dev", "Chrome Dev"},
        {"com.google.Chrome.canary", "Chrome Canary"},
        {"com.brave.Browser", "Brave"},
        {"com.brave.Browser.beta", "Brave Beta"},
        {"com.brave.Browser.nightly", "Brave Nightly"},
        {"com.microsoft.edgemac", "Microsoft Edge"},
        {"com.microsoft.edgemac.Beta", "Edge Beta"},
        {"com.microsoft.edgemac.Dev", "Edge Dev"},
        {"com.microsoft.edgemac.Canary", "Edge Canary"},
        {"company.thebrowser.Browser", "Arc"},
        {"company.thebrowser.dia", "Dia"},
        {"com.vivaldi.Vivaldi", "Vivaldi"},
        {"com.operasoftware.Opera", "Opera"},
        {"com.operasoftware.OperaGX", "Opera GX"},
        {"com.operasoftware.OperaDeveloper", "Opera Developer"},
        {"ai.perplexity.comet", "Comet"},
        {"com.openai.atlas", "ChatGPT Atlas"},
        {"net.imput.helium", "Helium"},
        {"ru.yandex.desktop.yandex-browser", "Yandex Browser"},
        {"com.naver.Whale", "Whale"},
    };
    return browsers;
}

QList<KnownBrowser> KnownBrowser::installed()
{
    // Filters a copy, which leaves the shared table whole.
    QList<KnownBrowser> browsers = all();
    browsers.removeIf([](const KnownBrowser& browser) { return !workspace().application(browser.id); });
    return browsers;
}

bool KnownBrowser::connected(const QStringList& names) const
{
    if (names.contains(name))
        return true;
    // The service may name a browser as the installed application calls itself, so that name is
    // tried second. One that isn't installed can match by its table name alone.
    const std::optional<Application> application = workspace().application(id);
    return application && names.contains(application->name);
}

void KnownBrowser::openExtensionListing() const
{
    // The leading slash makes the path replace whatever path the website's address has, not extend
    // it.
    workspace().openWith(QUrl(ZELK_WEBSITE).resolved(QUrl("/extension")), id);
}

void KnownBrowser::openExtensionsPage() const
{
    workspace().openWith(QUrl("chrome://extensions"), id);
}

}  // namespace zelk
