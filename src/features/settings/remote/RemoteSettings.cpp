/*
 * Builds the Remote tab from the engine's remote status, which is asked for each time the tab is
 * shown. The sections read that status live, while changes go through one shared RemoteControls,
 * whose `settingPIN` opens the PIN sheet and whose `problem` fills the PIN section's footer. Which
 * sections appear depends on the status: the address needs remote to be on, the devices need a
 * PIN.
 */
#include "features/settings/remote/RemoteSettings.h"

#include "core/Dates.h"
#include "engine/Engine.h"
#include "features/settings/SettingsParts.h"
#include "features/settings/remote/PINSheet.h"
#include "features/settings/remote/RemoteControls.h"
#include "features/settings/remote/Tailscale.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

using Controls = std::shared_ptr<RemoteControls>;

/// Until the service has answered, nothing is set and Tailscale's state is no known one.
RemoteStatus status()
{
    return Engine::shared().remote().value_or(RemoteStatus{.tailscale = {}});
}

View tailscaleSection()
{
    const auto dot = [] { return Tailscale::dot(Engine::shared().remote()); };
    // Only a stopped or missing Tailscale has something to press; for any other state the row has
    // no button.
    const auto button = [](const QString& state) {
        if (state == u"stopped")
            return View(SoftButton("Open Tailscale").onClick(Tailscale::open));
        return state == u"missing" ? View(SoftButton("Get Tailscale").onClick(Tailscale::openDownloadPage)) : View();
    };
    return formSection(
        {.footer = text("tell an agent you're away from the Mac, and it sends you a link to save a login or approve "
                        "a use from your phone. nothing pops up here then, only a notification you can answer from. "
                        "the link only opens over Tailscale, on your own devices, never on this Mac.")},
        formRowWith(vstack({.spacing = 2}, text("Tailscale"),
                        dottedStatus([=] { return dot().text; }, [=] { return dot().color; }).font(Font::subheadline)),
            switchOn([] { return status().tailscale; }, button)));
}

/// A service that can't tell Tailscale's state, says why, and keeps nothing for remote: a PIN could only be refused.
bool remoteUnavailable()
{
    const RemoteStatus now = status();
    const bool knownState = QStringList{"running", "stopped", "missing"}.contains(now.tailscale);
    // Every part must hold. Before the first answer there is no error, so the PIN button stays;
    // and with a PIN set or remote locked it stays too, whatever the error says.
    return !knownState && now.error && !now.on && !now.pinSet && !now.locked;
}

View pinSection(const Controls& controls)
{
    // Shared by both rows, so each opens the same sheet and hides its button under the same
    // condition.
    const auto button = [=](const Value<QString>& title) {
        return SoftButton(title).onClick([=] { controls->settingPIN = true; }).visible([] {
            return !remoteUnavailable();
        });
    };
    // Takes the place of the usual row while remote is locked, and leads back through the same PIN
    // sheet.
    const auto lockedRow = [=] {
        return formRowWith(
            vstack({.spacing = 2},
                label("remote is off: 5 wrong PINs", "exclamationmark.triangle.fill").ink(Ink::orange),
                formSubtitle("someone typed a wrong PIN 5 times. set the PIN again to turn remote back on.")),
            button("Set PIN Again…"));
    };
    const auto usualRow = [=] {
        return formRow(
            "PIN",
            [] {
                return QString(status().pinSet ? "your phone asks for it once when you pair it, and for every approval"
                                               : "not set: remote is off");
            },
            button([] { return QString(status().pinSet ? "Change PIN…" : "Set PIN…"); }));
    };
    return formSection(
        {.footer = problemOr(controls->problem, Ink::red)}, when([] { return status().locked; }, lockedRow, usualRow));
}

View addressSection(const QString& url)
{
    return formSection(
        {.header = "Address",
            .footer = text("links from agents start with this address. your phone needs Tailscale turned on too. "
                           "you can add the address to its home screen.")},
        CopyLine(url));
}

QString lastUsed(const QDateTime& time)
{
    // Past days count below zero: today is 0 and yesterday is -1. Only today's use gets a time of
    // day; anything but these two days gets a date.
    const qint64 days = Dates::daysFromToday(time);
    if (days == 0)
        return "today " + Dates::format(time, "jmm");
    return days == -1 ? "yesterday" : Dates::format(time, "MMMd");
}

QString detail(const RemoteDevice& device)
{
    // Leaves out what is not known instead of showing a gap. A device with the system "iOS", no
    // pairing date and a use yesterday gives "iOS, last used yesterday".
    QStringList parts;
    if (device.os && !device.os->isEmpty())
        parts.append(*device.os);
    if (device.paired)
        parts.append("paired " + Dates::format(*device.paired, "MMMd"));
    if (device.seen)
        parts.append("last used " + lastUsed(*device.seen));
    return parts.join(", ");
}

View deviceRow(const Controls& controls, const RemoteDevice& device)
{
    // The row keeps its own copy of the device, and removal goes by its id, since the name is only
    // for show.
    return formRowWith(hstack({.spacing = 10}, symbol(device.symbol()).font(Font{16}).ink(Ink::secondary),
                           vstack({.spacing = 2}, text(device.name), formSubtitle(detail(device))).lineLimit(2)),
        SoftButton("Remove").onClick([=] { controls->forget(device.id); }));
}

View deviceSections(const Controls& controls)
{
    // Both sections come as one group, so they appear and vanish together with the PIN.
    return group(
        formSection({.header = "Devices"}, each([] { return status().devices; }, std::bind_front(deviceRow, controls)),
            when([] { return status().devices.isEmpty(); },
                [] {
                    return text("no devices yet: the first time you open a link on your phone, it asks for the PIN.")
                        .ink(Ink::secondary)
                        .fillWidth();
                })),
        formSection({},
            formRow("Turn off remote", "forgets the PIN and every device",
                SoftButton("Turn Off…").onClick([=] { controls->turnOff(); }))));
}

View sheet(const Controls& controls)
{
    // The sheet is closed first on either outcome, and the prompt for the change comes after it. A
    // cancelled sheet gives no PIN and so asks nothing of the service.
    return PINSheet(status().pinSet, [=](const std::optional<QString>& pin) {
        controls->settingPIN = false;
        if (pin)
            controls->setPIN(*pin);
    });
}

}  // namespace

View RemoteSettings()
{
    const auto controls = std::make_shared<RemoteControls>();
    // The address needs both remote being on and a known URL. The devices hang on the PIN alone,
    // so they can still be removed while remote is not on.
    const View form = groupedForm(tailscaleSection(), pinSection(controls),
        whenSome([] { return status().on ? status().url : std::nullopt; }, addressSection),
        when([] { return status().pinSet; },
            [=] {
                return deviceSections(controls);
            })).onShow([] { Engine::shared().loadRemote(); });
    // `settingPIN` is the sheet's only switch: the buttons set it, and the sheet's answer clears
    // it. The sheet is built when it opens, so its title follows whether a PIN is set by then.
    return withSheet(form, controls->settingPIN, [=] { return sheet(controls); });
}

}  // namespace zelk
