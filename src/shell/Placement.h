// Putting windows in front of the user, and taking them all away.
#pragma once

class QWidget;

namespace zelk {

/// Puts a window that has its size in the middle of the screen that the pointer is on.
void centreOnScreen(QWidget* window);
/// Shows the window, restored if it was minimised, above the others and with the keyboard.
void bringForward(QWidget* window);

/// Cancels every alert, sheet and file panel, hides the other windows, and deletes those that were retired.
/// For the end, so that nothing is left that waits for, or looks at, a service about to go.
void clearScreen();

}  // namespace zelk
