/*
 * Picks one of three alerts by what the finding holds: an error, a newer release, or neither,
 * which means that the installed version is current. Only the release's alert is awaited, since
 * only its answer leads to a further step.
 */
#include "app/UpdateAlert.h"

#include "kit/controls/Alert.h"
#include "platform/Platform.h"

namespace zelk {

Task<> tellOfUpdate(Updates::Finding finding)
{
    if (const auto* error = std::get_if<ZelkError>(&finding)) {
        showAlert({"Couldn't check for updates", error->message});
    } else if (const auto* release = std::get_if<Release>(&finding)) {
        const AlertAnswer answer = co_await showAlert({
            .message = "zelk " + release->version + " is out",
            .detail = "you have " + Updates::version() + ". the release's page has the download.",
            .buttons = {{"Open Release Page"}, {"Later"}},
        });
        // Any other answer leaves the page unopened.
        if (answer.isFirst())
            Platform::shared().workspace().open(release->page);
    } else {
        showAlert({"You're up to date", "zelk " + Updates::version() + " is the newest version."});
    }
}

}  // namespace zelk
