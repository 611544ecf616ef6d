// Putting any window in front of the user.
#pragma once

class QWidget;

namespace zelk {

/// Puts a window that has its size in the middle of the screen that the pointer is on.
void centreOnScreen(QWidget* window);
/// Shows the window, restored if it was minimised, above the others and with the keyboard.
void bringForward(QWidget* window);

}  // namespace zelk
