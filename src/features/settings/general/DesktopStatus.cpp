/*
 * Gathers the desktop's permissions into properties, read anew at each refresh.
 */
#include "features/settings/general/DesktopStatus.h"

#include "platform/Platform.h"
#include "system/Notices.h"
#include "system/Setup.h"

namespace zelk {
namespace {

bool opensAtLogin()
{
    return Platform::shared().loginItem().status() == LoginItem::Status::enabled;
}

}  // namespace

DesktopStatus::DesktopStatus()
    : atLogin(opensAtLogin())
{
}

void DesktopStatus::setAtLogin(bool on)
{
    // The switch takes the login item's state as read back after the change, not the value asked
    // for, so a change that failed does not show as made.
    loginProblem = Setup::setLaunchAtLogin(on);
    atLogin = opensAtLogin();
}

Task<> DesktopStatus::refresh()
{
    const auto self = shared_from_this();
    axOK = Platform::shared().keyboard().permitted();
    screenOK = Platform::shared().screens().permitted();
    notices = co_await Notices::allowed() ? NoticeState::on : NoticeState::off;
}

}  // namespace zelk
