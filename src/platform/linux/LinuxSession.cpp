/*
 * Turns signals from the desktop, the X server and the process itself into the session's
 * callbacks, and finds out how long the user has been idle. The constructor sets up the three
 * watches, for sleep, blanking and log-out. Screen savers, logind and X blanking all end in
 * onSleep, so one lock of the screen may call it more than once. The idle time comes from the
 * first source that answers.
 */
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

/// The desktop services that tell the time since the last input, and the unit of their answer.
constexpr struct {
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    // What a count of one stands for: an answer of 90 is 90 milliseconds from the first service
    // and 90 seconds from the second.
    Duration unit;
} idleMonitors[] = {
    {"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
        "GetIdletime", std::chrono::milliseconds(1)},
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "GetSessionIdleTime",
        std::chrono::seconds(1)},
};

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

Task<std::optional<Duration>> busIdleTime()
{
    // Tried in order, and the first number that isn't negative wins. A failed call or an answer of
    // another type moves on to the next service.
    for (const auto& monitor : idleMonitors) {
        const BusObject object{QDBusConnection::sessionBus(), monitor.service, monitor.path, monitor.interface};
        const BusReply reply = co_await object.call(monitor.method);
        bool isNumber = false;
        const qlonglong count = reply ? reply->value(0).toLongLong(&isNumber) : 0;
        if (isNumber && count >= 0)
            co_return count* monitor.unit;
    }
    co_return std::nullopt;
}

}  // namespace

LinuxSession::LinuxSession()
    : m_instance([this] { tell(onReopen); })
    , m_wayland(qEnvironmentVariable("WAYLAND_DISPLAY"))
{
    idleTime();  // so that the settings know at once whether the desktop tells
    watchForSleep();
    watchForBlanking();
    watchForLogOut();
}

LinuxSession::~LinuxSession()
{
    // The handler belongs to the whole process. Without this, a later SIGTERM would only write to
    // a descriptor that this object no longer watches, and the process would not end.
    std::signal(SIGTERM, SIG_DFL);
}

// Asks the X server first, then Wayland, and the bus only when neither knows, since only the bus
// makes it wait. Each full run also updates reportsIdleTime.
Task<std::optional<Duration>> LinuxSession::idleTime()
{
    std::optional<Duration> idle;
    if (screenSaverExtension()) {
        const auto info = X11::ask(xcb_screensaver_query_info, xcb_screensaver_query_info_reply, X11::root());
        if (info)
            idle = Duration(info->ms_since_user_input);
    }
    if (!idle)
        idle = m_wayland.idleTime();
    if (!idle) {
        const QPointer self(this);
        idle = co_await busIdleTime();
        // The session may be gone after the wait, and then reportsIdleTime must not be written.
        if (!self)
            co_return idle;
    }
    reportsIdleTime = idle.has_value();
    co_return idle;
}

void LinuxSession::watchForSleep()
{
    const auto whenOn = [this](const QVariantList& signal) {
        // Both signals start with a flag that is true on the way in and false on the way out.
        // Waking up is therefore ignored.
        if (signal.value(0).toBool())
            tell(onSleep);
    };
    for (const char* interface : screenSavers)
        BusObject{QDBusConnection::sessionBus(), {}, {}, interface}.listen(this, "ActiveChanged", whenOn);

    const BusObject logind{QDBusConnection::systemBus(), "org.freedesktop.login1", "/org/freedesktop/login1",
        "org.freedesktop.login1.Manager"};
    logind.listen(this, "PrepareForSleep", whenOn);
    // The path of our session is known only once logind replies, so "Lock" is heard from then on.
    logind.ask(this, "GetSession", {"auto"}, [this, logind](const QVariantList& reply) {
        const BusObject session{logind.bus, logind.service, reply.value(0).value<QDBusObjectPath>().path(),
            "org.freedesktop.login1.Session"};
        session.listen(this, "Lock", [this](const QVariantList&) { tell(onSleep); });
    });
}

void LinuxSession::watchForBlanking()
{
    if (const auto* extension = screenSaverExtension()) {
        // The X server assigns an extension's event numbers at run time, so the number to compare
        // with is the extension's first one plus the offset of this event.
        m_blankingEvent = extension->first_event + XCB_SCREENSAVER_NOTIFY;
        xcb_screensaver_select_input(X11::connection(), X11::root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
        // xcb buffers requests. Unflushed, this one would wait until something else is sent.
        xcb_flush(X11::connection());
        qApp->installNativeEventFilter(this);
    }
}

bool LinuxSession::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    const auto* event = static_cast<const xcb_screensaver_notify_event_t*>(message);
    // The type is checked first, because the message has this layout only for xcb events.
    if (type == "xcb_generic_event_t" && event->response_type == m_blankingEvent
        && event->state == XCB_SCREENSAVER_STATE_ON)
        tell(onSleep);
    // The event is only observed, so Qt still gets to handle it.
    return false;
}

void LinuxSession::watchForLogOut()
{
    // Queued, so that the session manager has its answer before we go.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
        [this] { QMetaObject::invokeMethod(this, [this] { tell(onLogOut); }, Qt::QueuedConnection); });

    // Made once for the process and kept for later sessions, as the signal handler can reach
    // nothing but a global.
    if (termination < 0)
        termination = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    connect(new QSocketNotifier(termination, QSocketNotifier::Read, this), &QSocketNotifier::activated, this, [this] {
        eventfd_t count = 0;
        // Reading sets the counter back to zero, or the notifier would fire again and again. Three
        // signals that arrive before this add up to a count of 3 and cause one log-out.
        eventfd_read(termination, &count);
        if (onLogOut)
            onLogOut();
        else
            QCoreApplication::exit();
    });
    // Comes last, so that the descriptor is valid by the time the handler can run.
    std::signal(SIGTERM, [](int) { eventfd_write(termination, 1); });
}

}  // namespace zelk
