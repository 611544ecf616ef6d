#include "platform/linux/X11.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>
#include <qpa/qplatformnativeinterface.h>

#include <poll.h>
#include <span>

namespace zelk::X11 {
namespace {

xcb_atom_t atom(const char* name)
{
    const auto reply = ask(xcb_intern_atom, xcb_intern_atom_reply, false, uint16_t(qstrlen(name)), name);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray property(xcb_window_t window, const char* name)
{
    constexpr uint32_t mostWords = 4096;
    const auto reply = ask(
        xcb_get_property, xcb_get_property_reply, false, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, mostWords);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

QList<uint32_t> numbers(xcb_window_t window, const char* name)
{
    const QByteArray bytes = property(window, name);
    QList<uint32_t> values(bytes.size() / qsizetype(sizeof(uint32_t)));
    std::copy_n(bytes.constData(), values.size() * sizeof(uint32_t), reinterpret_cast<char*>(values.data()));
    return values;
}

bool isListed(xcb_window_t window)
{
    const QList<uint32_t> types = numbers(window, "_NET_WM_WINDOW_TYPE");
    return !numbers(window, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_SKIP_TASKBAR"))
        && (types.isEmpty() || types.contains(atom("_NET_WM_WINDOW_TYPE_NORMAL"))
            || types.contains(atom("_NET_WM_WINDOW_TYPE_DIALOG")));
}

/// Asks for the keyboard on behalf of a window that cannot have it, so only the reason for the refusal differs.
bool isKeyboardGrabbed()
{
    const xcb_window_t unmapped = xcb_generate_id(connection());
    xcb_create_window(connection(), 0, unmapped, root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const auto grab = ask(xcb_grab_keyboard, xcb_grab_keyboard_reply, false, unmapped, XCB_CURRENT_TIME,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_destroy_window(connection(), unmapped);
    return grab && grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

/// Whether it shows without the window manager, and so can take keys without ever being given the focus.
bool isOverlay(xcb_window_t window)
{
    const auto state = ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
    if (!state || !state->override_redirect || state->map_state != XCB_MAP_STATE_VIEWABLE
        || state->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
        return false;
    // Window managers keep helpers of a single pixel.
    const auto size = ask(xcb_get_geometry, xcb_get_geometry_reply, window);
    return size && size->width > 1 && size->height > 1;
}

/// An application answers a ping by sending it on to the root window.
bool answers(const xcb_client_message_event_t& ping, xcb_window_t root)
{
    const OwnConnection server = connectAgain();
    if (!server)
        return false;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;  // toolkits differ
    xcb_change_window_attributes(server.get(), root, XCB_CW_EVENT_MASK, &mask);
    xcb_send_event(server.get(), false, ping.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    xcb_flush(server.get());

    pollfd readable{xcb_get_file_descriptor(server.get()), POLLIN};
    for (const QDeadlineTimer limit(std::chrono::seconds(20)); !limit.hasExpired();) {
        const auto event = owned(xcb_poll_for_event(server.get()));
        const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        if (xcb_connection_has_error(server.get()) || (event && event->response_type == 0))
            return false;
        if (!event)
            poll(&readable, 1, int(limit.remainingTime()));
        else if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
            && std::ranges::equal(answer->data.data32, ping.data.data32))
            return true;
    }
    return false;
}

/// The window manager forgets a hidden window's states, so they are set ahead of each showing.
class TaskBarHider final : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            const std::array states{atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
            xcb_change_property(connection(), XCB_PROP_MODE_APPEND,
                xcb_window_t(static_cast<QWidget*>(watched)->winId()), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                states.size(), states.data());
        }
        return false;
    }
};

}  // namespace

xcb_connection_t* connection()
{
    const auto* application = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return application ? application->connection() : nullptr;
}

bool isSession()
{
    return connection() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

OwnConnection connectAgain()
{
    OwnConnection server(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(server.get()))
        server.reset();
    return server;
}

// The real focus, since the window manager's "active window" can lag behind where keys go.
xcb_window_t focusedWindow()
{
    const auto focus = ask(xcb_get_input_focus, xcb_get_input_focus_reply);
    xcb_window_t window = focus ? focus->focus : 0;
    while (window > XCB_INPUT_FOCUS_POINTER_ROOT) {
        if (!property(window, "WM_STATE").isEmpty())
            return window;
        const auto tree = ask(xcb_query_tree, xcb_query_tree_reply, window);
        window = tree ? tree->parent : 0;
    }
    return 0;
}

// The server does not say who has grabbed the keyboard. It may be the focused application, for its password prompt
// or its list of completions, so a grab counts only while somebody else has an overlay up.
bool keysAreDiverted(xcb_window_t focused)
{
    if (QApplication::activePopupWidget())  // the server does not report our own grab to us
        return true;
    if (!isKeyboardGrabbed())
        return false;
    const auto tree = ask(xcb_query_tree, xcb_query_tree_reply, root());
    if (!tree)
        return true;
    const uint32_t client = ~xcb_get_setup(connection())->resource_id_mask;
    const std::span windows(xcb_query_tree_children(tree.get()), size_t(xcb_query_tree_children_length(tree.get())));
    return std::ranges::any_of(
        windows, [&](xcb_window_t window) { return (window & client) != (focused & client) && isOverlay(window); });
}

QStringList ownerNames(xcb_window_t window)
{
    const QStringList instanceAndClass = QString::fromUtf8(property(window, "WM_CLASS")).split(QChar::Null);
    QStringList names{instanceAndClass.value(1), instanceAndClass.value(0),
        QString::fromUtf8(property(window, "_GTK_APPLICATION_ID")),
        QString::fromUtf8(property(window, "_KDE_NET_WM_DESKTOP_FILE"))};
    names.removeAll(QString());
    return names;
}

QList<xcb_window_t> listedWindows()
{
    QList<xcb_window_t> windows;
    QSet<uint32_t> processes;
    for (const xcb_window_t window : numbers(root(), "_NET_CLIENT_LIST")) {
        const uint32_t process = numbers(window, "_NET_WM_PID").value(0);
        if (isListed(window) && (process == 0 || !processes.contains(process))) {
            windows.append(window);
            processes.insert(process);
        }
    }
    return windows;
}

void keepOutOfTaskBar(QWidget* window)
{
    window->installEventFilter(new TaskBarHider(window));
}

bool keepsAbove()
{
    return numbers(root(), "_NET_SUPPORTED").contains(atom("_NET_WM_STATE_ABOVE"));
}

void takeLaunchTime(const QByteArray& startupId)
{
    // The launcher ends the id with the time of the click that launched: "…_TIME12345".
    const qsizetype at = startupId.lastIndexOf("_TIME");
    bool isNumber = false;
    const uint32_t time = at < 0 ? 0 : startupId.mid(at + 5).toUInt(&isNumber);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!isNumber || time == 0 || !native)
        return;
    // Qt puts its own time in what it asks of the window manager, and never takes a time older than it has.
    for (const char* resource : {"setapptime", "setappusertime"}) {
        // The toolkit hands its functions out under one type, which says nothing of their own.
        const auto found = reinterpret_cast<void (*)()>(native->nativeResourceFunctionForScreen(resource));
        if (auto* set = reinterpret_cast<void (*)(QScreen*, xcb_timestamp_t)>(found))
            set(QGuiApplication::primaryScreen(), time);
    }
}

void endLaunch(const QByteArray& startupId)
{
    // A message of the startup notification protocol: its text in pieces of 20 bytes, the first of one type and the
    // rest of another, and ended by a zero byte. A value with a quote or a backslash in it is quoted.
    QByteArray id = startupId;
    if (id.contains('"') || id.contains('\\'))
        id = '"' + id.replace('\\', "\\\\").replace('"', "\\\"") + '"';
    const QByteArray text = "remove: ID=" + id + '\0';
    constexpr qsizetype piece = 20;
    xcb_connection_t* const server = connection();
    const xcb_window_t sender = xcb_generate_id(server);
    xcb_create_window(server, XCB_COPY_FROM_PARENT, sender, root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    for (qsizetype at = 0; at < text.size(); at += piece) {
        xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
            .format = 8,
            .window = sender,
            .type = atom(at == 0 ? "_NET_STARTUP_INFO_BEGIN" : "_NET_STARTUP_INFO")};
        std::copy_n(text.constData() + at, std::min(piece, text.size() - at), message.data.data8);
        xcb_send_event(server, false, root(), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&message));
    }
    xcb_destroy_window(server, sender);
    xcb_flush(server);
}

Task<bool> caughtUp(xcb_window_t window)
{
    const xcb_atom_t pinging = atom("_NET_WM_PING");
    if (!numbers(window, "WM_PROTOCOLS").contains(pinging)) {
        // It cannot be asked, so it is given ample time.
        return inBackground([] {
            QThread::sleep(1);
            return true;
        });
    }
    const xcb_client_message_event_t ping{.response_type = XCB_CLIENT_MESSAGE,
        .format = 32,
        .window = window,
        .type = atom("WM_PROTOCOLS"),
        .data = {.data32 = {pinging, XCB_CURRENT_TIME, window}}};
    return inBackground([ping, root = root()] { return answers(ping, root); });
}

}  // namespace zelk::X11
