/*
 * Builds the General tab from a DesktopStatus and a Waits model that live as long as the form's
 * lambdas hold them. Switches for preferences bind straight to Prefs, while the login switch goes
 * through DesktopStatus, which reads the real state back. Showing the tab loads both models, and a
 * timer keeps the desktop's state fresh while the waits are left alone.
 */
#include "features/settings/general/GeneralSettings.h"

#include "features/settings/SettingsParts.h"
#include "features/settings/general/DesktopStatus.h"
#include "features/settings/general/UpdateSettings.h"
#include "features/settings/general/WaitSettings.h"
#include "kit/Kit.h"
#include "platform/Platform.h"
#include "shell/Quit.h"
#include "system/Prefs.h"

namespace zelk {
namespace {

using Status = std::shared_ptr<DesktopStatus>;
using Pane = Workspace::SettingsPane;

View paneButton(const QString& title, Pane pane)
{
    return SoftButton(title).onClick([pane] { Platform::shared().workspace().openSettings(pane); });
}

/// A switch that the footer under its section tells about, as a listener hears it.
View toggleWithHint(const QString& title, Binding<bool> on, const Value<QString>& hint)
{
    return formRow(title, toggleSwitch(std::move(on)).accessibleName(title).accessibleDescription(hint));
}

View startAndQuit(const Status& status)
{
    // Stands in the footer while there is no login problem, and the same words serve as the hint
    // for both switches.
    const QString note =
        "agents can only use zelk while it's running. closing the window keeps it running; quitting stops it.";
    // Follows the footer: a listener hears the login problem in place of the note as soon as there
    // is one.
    const auto hint = [=] { return status->loginProblem().value_or(note); };
    return formSection({.footer = problemOr(status->loginProblem, Ink::orange, note)},
        toggleWithHint(
            "Open zelk at login", {[=] { return status->atLogin(); }, [=](bool on) { status->setAtLogin(on); }}, hint),
        toggleWithHint("Ask before quitting", Prefs::shared().askBeforeQuit, hint));
}

// While the state is still loading neither case holds, so the row shows neither "On" nor a button
// until the first refresh ends.
View notifications(const Status& status)
{
    using enum DesktopStatus::NoticeState;
    return formRow("Notifications",
        "when an agent uses something without asking you right then (Auto, bypass, an earlier Touch ID yes), "
        "with Stop to cut it off",
        group(when([=] { return status->notices() == on; }, [] { return inPlace("On"); }),
            when([=] { return status->notices() == off; },
                [] { return paneButton("Open Notification Settings", Pane::notifications); })));
}

// Takes the permission as a live value, so the button gives way to "Allowed" once a refresh finds
// it granted.
View permission(const QString& name, const QString& purpose, const Value<bool>& granted, Pane pane)
{
    return formRow(name, purpose,
        when(granted, [] { return inPlace("Allowed"); }, [pane] { return paneButton("Open System Settings", pane); }));
}

}  // namespace

View GeneralSettings()
{
    const auto status = std::make_shared<DesktopStatus>();
    const auto waits = std::make_shared<Waits>();
    return groupedForm(startAndQuit(status),
        formSection({},
            formToggle("Show zelk in the menu bar",
                "where the desktop has no tray, open zelk again to bring back its window.",
                Prefs::shared().showMenuBar)),
        formSection({}, notifications(status)), UpdateSettings(), WaitSettings(waits),
        formSection({.header = "Permissions"},
            permission("Accessibility", "to type a password into a Mac app", status->axOK, Pane::accessibility),
            permission(
                "Screen Recording", "to read a 2FA QR code from the screen", status->screenOK, Pane::screenRecording)),
        formSection({}, SoftButton("Quit zelk").onClick([] { Quit::request(); }).fillWidth()))
        .onShow([=] {
            // A permission is granted in another program, so it is looked up again every two
            // seconds; the wait times are loaded only on show.
            status->refresh();
            waits->load();
        })
        .every(2s, [=] { status->refresh(); });
}

}  // namespace zelk
