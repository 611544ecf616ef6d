#include "platform/Workspace.h"

#include <QWidget>

namespace zelk {

void Workspace::showAsDialog(QWidget* window, QWidget*)
{
    window->show();
}

}  // namespace zelk
