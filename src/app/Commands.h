// The application's commands: a menu bar in the main window, and the same keys in the others.
#pragma once

class QString;
class QWidget;

namespace zelk {

QWidget* makeMenuBar(QWidget* window);

/// Gives a window without a menu bar the keys of the commands. A dialog can only be closed.
void addShortcuts(QWidget* window, const QString& identifier);

}  // namespace zelk
