// Where a Wayland desktop lets a window of ours say where it goes and whether the task bar lists it.
#pragma once

#include <QPoint>

class QWindow;

namespace zelk::WaylandPlacement {

/// Whether the compositor takes a window's place and task-bar entry from the window: KDE's, through its shell's
/// protocol. Others place every window themselves and list it.
bool available();

/// A point that KDE's shell gives in the pixels of a scaled screen, as the point in which windows are placed there.
QPoint fromPixels(QPoint pixels);

/// Leaves the window out of the task bar and the window switcher, now and whenever it is shown again.
void keepOutOfTaskBar(QWindow* window);
/// Puts the window's top left corner at a point of the screen, now and whenever it is shown again.
void place(QWindow* window, QPoint topLeft);

}  // namespace zelk::WaylandPlacement
