/*
 * Builds the Linux implementations of the platform's facilities and hands them out by reference.
 * One private struct owns them, made in the constructor and destroyed with the platform, so no
 * reference may be used after that. The getters just return a member, except keyboard(), which
 * chooses between two.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/Autostart.h"
#include "platform/linux/BusNotifications.h"
#include "platform/linux/Clipboard.h"
#include "platform/linux/Fprintd.h"
#include "platform/linux/HttpsFeed.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/ModuleCamera.h"
#include "platform/linux/PamAccount.h"
#include "platform/linux/PortalFileChooser.h"
#include "platform/linux/PortalKeyboard.h"
#include "platform/linux/SecretKeyring.h"
#include "platform/linux/X11.h"
#include "platform/linux/XTestKeyboard.h"

namespace zelk {
namespace {

// Whoever speaks for fprintd here can pass a prompt, so no variable may choose the bus.
QDBusConnection trueSystemBus()
{
    // QDBusConnection::systemBus() would heed DBUS_SYSTEM_BUS_ADDRESS, while this path is fixed.
    // Qt files the connection under the given name, so no other connection may use it.
    return QDBusConnection::connectToBus("unix:path=/run/dbus/system_bus_socket", "zelk-system");
}

}  // namespace

// The order of the members matters. They are built from top to bottom, so the entries must precede
// the keyboards and the workspace, and the account and the reader must precede the authenticator
// that is given both. Destruction runs the other way, so the users go first.
struct LinuxPlatform::Facilities {
    DesktopEntries entries;
    PamAccount account;
    Fprintd reader{trueSystemBus()};
    OwnerAuthenticator authenticator{account, reader};
    ModuleCamera camera;
    PortalFileChooser fileChooser;
    XTestKeyboard xTestKeyboard{entries};
    PortalKeyboard portalKeyboard{entries};
    SecretKeyring keyring;
    Autostart loginItem;
    BusNotifications notifications;
    Clipboard pasteboard;
    LinuxScreens screens;
    LinuxSession session;
    // An empty address makes exists() return false.
    HttpsFeed updateFeed{QUrl(ZELK_UPDATE_FEED)};
    LinuxWorkspace workspace{entries};
};

LinuxPlatform::LinuxPlatform()
    : m_facilities(std::make_unique<Facilities>())
{
}

// Defaulted here rather than in the header, because the unique_ptr can delete the struct only
// where its definition is known.
LinuxPlatform::~LinuxPlatform() = default;

Account& LinuxPlatform::account()
{
    return m_facilities->account;
}

OwnerAuthenticator& LinuxPlatform::authenticator()
{
    return m_facilities->authenticator;
}

Camera& LinuxPlatform::camera()
{
    return m_facilities->camera;
}

FileChooser& LinuxPlatform::fileChooser()
{
    return m_facilities->fileChooser;
}

Keyboard& LinuxPlatform::keyboard()
{
    // Both keyboards exist in either kind of session. The choice is made anew at each call.
    if (X11::isSession())
        return m_facilities->xTestKeyboard;
    return m_facilities->portalKeyboard;
}

Keyring& LinuxPlatform::keyring()
{
    return m_facilities->keyring;
}

LoginItem& LinuxPlatform::loginItem()
{
    return m_facilities->loginItem;
}

NotificationCenter& LinuxPlatform::notifications()
{
    return m_facilities->notifications;
}

Pasteboard& LinuxPlatform::pasteboard()
{
    return m_facilities->pasteboard;
}

Screens& LinuxPlatform::screens()
{
    return m_facilities->screens;
}

Session& LinuxPlatform::session()
{
    return m_facilities->session;
}

UpdateFeed& LinuxPlatform::updateFeed()
{
    return m_facilities->updateFeed;
}

Workspace& LinuxPlatform::workspace()
{
    return m_facilities->workspace;
}

}  // namespace zelk
