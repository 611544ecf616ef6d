/*
 * Places, raises and clears away top-level windows.
 */
#include "shell/Placement.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace zelk {

void centreOnScreen(QWidget* window)
{
    constexpr int titleBarHeight = 28;  // a guess: the desktop tells only once the window is shown

    // Null when the pointer is on no screen; the window's own screen then serves.
    const QScreen* pointedAt = QGuiApplication::screenAt(QCursor::pos());
    const QRect room = (pointedAt ? pointedAt : window->screen())->availableGeometry();
    // In a room of 1920 by 1040, a window of 340 by 412 leaves 1580 by 600, so it moves by 790 and
    // 300. One too large gets 0 and starts at the room's corner.
    const QSize spare = (room.size() - window->size() - QSize(0, titleBarHeight)).expandedTo({0, 0});
    window->move(room.x() + spare.width() / 2, room.y() + spare.height() / 2);
}

void bringForward(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void clearScreen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Guarded pointers, because closing one window can delete others in the list.
    for (const QPointer<QWidget>& window : QList<QPointer<QWidget>>(windows.begin(), windows.end())) {
        if (window && window->isModal())
            window->close();
        else if (window)
            window->hide();
    }
    // Deletions go first, which also drops calls still queued for the deleted objects.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

}  // namespace zelk
