// The little that we ask of the X server about windows.
#pragma once

#include "core/Task.h"

#include <QList>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

class QWidget;

namespace zelk::X11 {

/// Owns one of xcb's replies, which is null when the request failed.
template <typename Reply>
auto owned(Reply* reply)
{
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

/// Null when our windows are not X windows.
xcb_connection_t* connection();
/// Whether the whole desktop is X. Under Wayland an X connection sees only some windows and some input.
bool isSession();
xcb_window_t root();

/// For a thread that must not hold up the windows.
using OwnConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
/// Null when the server cannot be reached.
OwnConnection connectAgain();

/// The application window that holds the keyboard focus, or 0.
xcb_window_t focusedWindow();
/// Whether keys would miss the focused window for another program's menu, launcher or screen locker.
bool keysAreDiverted(xcb_window_t focused);
/// The names by which a window says whose it is, the window class first.
QStringList ownerNames(xcb_window_t window);
/// The windows that a task bar lists, one for each process.
QList<xcb_window_t> listedWindows();
void keepOutOfTaskBar(QWidget* window);
/// Whether the window manager keeps a window that asks for it above the others.
bool keepsAbove();
/// The time of the launch with this startup id counts as the user's last input to us, so that the window manager lets
/// the window that the launch brings forward take the focus from the app that had it.
void takeLaunchTime(const QByteArray& startupId);
/// Tells the desktop that the launch with this startup id is done, which ends the feedback that it shows.
void endLaunch(const QByteArray& startupId);
/// Waits until the window's application has dealt with all that it was sent so far. False when it hangs.
Task<bool> caughtUp(xcb_window_t window);

/// Sends a request and waits for its reply: `ask(xcb_query_tree, xcb_query_tree_reply, window)`.
auto ask(auto request, auto reply, auto... arguments)
{
    xcb_generic_error_t* error = nullptr;  // taken here, or Qt would log it
    auto answer = owned(reply(connection(), request(connection(), arguments...), &error));
    std::free(error);
    return answer;
}

}  // namespace zelk::X11
