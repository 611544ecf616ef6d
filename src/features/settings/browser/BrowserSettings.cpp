/*
 * Builds the Browser tab around one shared Browsers model: the installed browsers with their
 * connection state, the steps for loading the extension by hand, and the other browsers the user
 * allowed. The sections read the model and the engine through lambdas, so the form follows their
 * changes without being built again. Showing the form fills the installed list, registers the
 * browser helper and loads the trusted list; a change in the engine's connected browsers loads the
 * trusted list once more.
 */
#include "features/settings/browser/BrowserSettings.h"

#include "core/Environment.h"
#include "engine/Engine.h"
#include "features/settings/SettingsParts.h"
#include "features/settings/browser/Browsers.h"
#include "kit/Kit.h"
#include "kit/icons/Icons.h"
#include "kit/icons/Picture.h"
#include "platform/Platform.h"
#include "system/Setup.h"
#include "system/Updates.h"

namespace zelk {
namespace {

using Model = std::shared_ptr<Browsers>;

// The handlers copy the browser, so a click does not depend on the reference passed in.
View installButton(const KnownBrowser& browser)
{
    // Without updates, the button opens the page that step 1 of the install steps tells the user
    // to go to.
    if (Updates::shared().enabled)
        return SoftButton("Add Extension").onClick([=] { browser.openExtensionListing(); });
    return SoftButton("Extensions Page").onClick([=] { browser.openExtensionsPage(); });
}

View browserRow(const KnownBrowser& browser)
{
    // Asks the engine at each call instead of keeping the answer, so the dot, its words and the
    // install button change together.
    const auto connected = [=] { return browser.connected(Engine::shared().browsers()); };
    return formRowWith(hstack(imageView(Icons::shared().app(browser.id), 20), text(browser.name)),
        hstack({.spacing = 10},
            dottedStatus([=] { return QString(connected() ? "connected" : "not connected"); },
                [=] { return connected() ? Tint::green : Tint::orange; }),
            when(std::not_fn(connected), [=] { return installButton(browser); })));
}

View installedSection(const Model& browsers)
{
    return formSection(
        {.header = "Browsers",
            .footer =
                text("the extension fills a login only on that login's own website, and only when an agent asks.")},
        when([=] { return browsers->installed().isEmpty(); },
            [] {
                return text(
                    "no Chromium browser found. zelk works with Chrome, Brave, Edge, Arc, Dia, Vivaldi, Opera, Comet, "
                    "ChatGPT Atlas and other Chromium browsers.")
                    .ink(Ink::secondary)
                    .fillWidth();
            }),
        each([=] { return browsers->installed(); }, browserRow));
}

View step(int number, const QString& instruction, View control = {})
{
    return formRowWith(
        hstack({.spacing = 10},
            text(QString::number(number)).font(Font{11}.bold()).size(20).background(Palette::field, capsule),
            text(instruction)),
        control);
}

View installSteps()
{
    // The button and the line to copy must name the same folder, so both use this one string.
    const QString folder = Environment::supportDir() + "/extension";
    return formSection({.header = "Install the extension in a browser"},
        step(1, "Open its extensions page (the button next to it above)"), step(2, "Turn on Developer mode"),
        step(3, "Click Load unpacked and pick zelk's extension folder",
            SoftButton("Show Folder").onClick([=] { Platform::shared().workspace().reveal(folder); })),
        CopyLine(folder));
}

View trustedSection(const Model& browsers)
{
    // The name, signer and team are only shown; the bundle is what tells the service which browser
    // to forget.
    const auto row = [=](const TrustedBrowser& browser) {
        return formRow(browser.name, "signed by " + browser.signer + " (" + browser.team + ")",
            SoftButton("Forget").onClick([=] { browsers->forget(browser.bundle); }));
    };
    return formSection(
        {.header = "Other browsers you allowed",
            .footer =
                text("a browser zelk doesn't know asks you once, with Touch ID. forget it and it has to ask again.")},
        each([=] { return browsers->trusted(); }, row));
}

}  // namespace

View BrowserSettings()
{
    const auto browsers = std::make_shared<Browsers>();
    View form =
        groupedForm(installedSection(browsers), when([=] { return browsers->needsInstallSteps(); }, installSteps),
            when([=] { return !browsers->trusted().isEmpty(); }, [=] { return trustedSection(browsers); }));
    // Reloads only the trusted list, since the connection dots read the engine themselves.
    onChange(form, [] { return Engine::shared().browsers(); }, [=](const QStringList&) { browsers->load(); });
    return form.onShow([=] {
        // Browsers::load() does not touch the installed list, so it is looked up here, each time
        // the form is shown.
        browsers->installed = KnownBrowser::installed();
        Setup::registerBrowserHelper();
        browsers->load();
    });
}

}  // namespace zelk
