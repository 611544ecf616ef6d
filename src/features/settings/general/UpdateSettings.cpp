/*
 * Shows the version with a caption about updates, and adds the automatic switch and the check
 * button only where updates are enabled.
 */
#include "features/settings/general/UpdateSettings.h"

#include "core/Dates.h"
#include "kit/Kit.h"
#include "system/Prefs.h"
#include "system/Updates.h"

namespace zelk {
namespace {

QString caption()
{
    if (!Updates::shared().enabled)
        return "a development build: it doesn't update itself";
    const std::optional<QDateTime> last = Updates::shared().lastCheck();
    // With no check so far, the caption starts at "each update".
    return (last ? "last checked " + Dates::relative(*last) + ". " : QString())
        + "each update carries two signatures, Apple's and zelk's own, and zelk checks both before installing it";
}

}  // namespace

View UpdateSettings()
{
    const bool enabled = Updates::shared().enabled;
    // Held in a property because the relative time goes stale; onShow works it out again.
    const auto shown = std::make_shared<Property<QString>>(caption());
    return formSection({},
        enabled ? formToggle("Check for updates automatically", Prefs::shared().checksForUpdates) : View(),
        formRow("zelk " + Updates::version(), *shown,
            enabled ? SoftButton("Check Now").onClick([] { Updates::shared().checkNow(); }) : View()))
        .onShow([=] { *shown = caption(); });
}

}  // namespace zelk
