/*
 * Defaults for a desktop that overrides neither: a plain move, and a plain show that ignores the
 * parent.
 */
#include "platform/Workspace.h"

#include <QWidget>

namespace zelk {

void Workspace::place(QWidget* window, QPoint topLeft)
{
    window->move(topLeft);
}

void Workspace::showAsDialog(QWidget* window, QWidget*)
{
    window->show();
}

}  // namespace zelk
