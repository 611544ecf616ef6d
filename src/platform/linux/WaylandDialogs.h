// Telling a Wayland compositor that a window is a dialog, so that it places the window as one, and who frames it.
#pragma once

class QWindow;

namespace zelk::WaylandDialogs {

/// A client there cannot place its own windows. Mutter places a dialog over its parent, or in the middle of the
/// screen in use, only when the window says that it is modal through the GTK shell's protocol; a compositor without
/// that protocol is left to its own way. Call it before the window is first shown.
void markAsDialog(QWindow* window);

/// Whether the compositor draws the frames of our windows. Where it doesn't, Qt draws one of its own, whose buttons
/// ignore what the window says that it can do; true off Wayland.
bool framedByCompositor();

}  // namespace zelk::WaylandDialogs
