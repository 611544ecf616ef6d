#include "platform/linux/LinuxSession.h"

#include "platform/linux/Bus.h"
#include "platform/linux/X11.h"

#include <QDBusObjectPath>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>
#include <xcb/screensaver.h>

namespace zelk {
namespace {

constexpr const char* screenSavers[] = {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver",
    "org.cinnamon.ScreenSaver", "org.mate.ScreenSaver", "org.xfce.ScreenSaver"};

/// Carries SIGTERM from its handler, where next to nothing may be done, to the event loop.
int termination = -1;

void tell(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

/// Null where the X server does not see all input, or lacks the extension.
const xcb_query_extension_reply_t* screenSaverExtension()
{
    const auto* extension = X11::isSession() ? xcb_get_extension_data(X11::connection(), &xcb_screensaver_id) : nullptr;
    return extension && extension->present ? extension : nullptr;
}

}  // namespace

LinuxSession::LinuxSession()
    : m_instance([this] { tell(onReopen); })
{
    watchForSleep();
    watchForBlanking();
    watchForLogOut();
}

LinuxSession::~LinuxSession()
{
    std::signal(SIGTERM, SIG_DFL);
}

Task<Duration> LinuxSession::idleTime()
{
    if (screenSaverExtension()) {
        const auto info = X11::ask(xcb_screensaver_query_info, xcb_screensaver_query_info_reply, X11::root());
        co_return Duration(info ? info->ms_since_user_input : 0);
    }
    const BusObject monitor{QDBusConnection::sessionBus(), "org.gnome.Mutter.IdleMonitor",
        "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor"};
    const BusReply idle = co_await monitor.call("GetIdletime");
    co_return Duration(idle ? idle->value(0).toLongLong() : 0);
}

void LinuxSession::watchForSleep()
{
    const auto whenOn = [this](const QVariantList& signal) {
        if (signal.value(0).toBool())
            tell(onSleep);
    };
    for (const char* interface : screenSavers)
        BusObject{QDBusConnection::sessionBus(), {}, {}, interface}.listen(this, "ActiveChanged", whenOn);

    const BusObject logind{QDBusConnection::systemBus(), "org.freedesktop.login1", "/org/freedesktop/login1",
        "org.freedesktop.login1.Manager"};
    logind.listen(this, "PrepareForSleep", whenOn);
    logind.ask(this, "GetSession", {"auto"}, [this, logind](const QVariantList& reply) {
        const BusObject session{logind.bus, logind.service, reply.value(0).value<QDBusObjectPath>().path(),
            "org.freedesktop.login1.Session"};
        session.listen(this, "Lock", [this](const QVariantList&) { tell(onSleep); });
    });
}

void LinuxSession::watchForBlanking()
{
    if (const auto* extension = screenSaverExtension()) {
        m_blankingEvent = extension->first_event + XCB_SCREENSAVER_NOTIFY;
        xcb_screensaver_select_input(X11::connection(), X11::root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
        xcb_flush(X11::connection());
        qApp->installNativeEventFilter(this);
    }
}

bool LinuxSession::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    const auto* event = static_cast<const xcb_screensaver_notify_event_t*>(message);
    if (type == "xcb_generic_event_t" && event->response_type == m_blankingEvent
        && event->state == XCB_SCREENSAVER_STATE_ON)
        tell(onSleep);
    return false;
}

void LinuxSession::watchForLogOut()
{
    // Queued, so that the session manager has its answer before we go.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
        [this] { QMetaObject::invokeMethod(this, [this] { tell(onLogOut); }, Qt::QueuedConnection); });

    if (termination < 0)
        termination = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    connect(new QSocketNotifier(termination, QSocketNotifier::Read, this), &QSocketNotifier::activated, this, [this] {
        eventfd_t count = 0;
        eventfd_read(termination, &count);
        if (onLogOut)
            onLogOut();
        else
            QCoreApplication::exit();
    });
    std::signal(SIGTERM, [](int) { eventfd_write(termination, 1); });
}

}  // namespace zelk
