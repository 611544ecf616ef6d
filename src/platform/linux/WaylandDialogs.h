// Telling a Wayland compositor that a window is a dialog, so that it places the window as one.
#pragma once

class QWindow;

namespace zelk::WaylandDialogs {

/// A client there cannot place its own windows. Mutter places a dialog over its parent, or in the middle of the
/// screen in use, only when the window says that it is modal through the GTK shell's protocol; a compositor without
/// that protocol is left to its own way. Call it before the window is first shown.
void markAsDialog(QWindow* window);

}  // namespace zelk::WaylandDialogs
