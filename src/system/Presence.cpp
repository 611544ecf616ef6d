#include "system/Presence.h"

#include "platform/Platform.h"

#include <QWidget>

namespace zelk {

void Presence::adopt(QWidget* window, const QString& identifier)
{
    window->setObjectName(identifier);
    // A dialog that the desktop lets drop behind another window for good must stay where the user can find it.
    if (!counts(identifier) && Platform::shared().workspace().keepsAbove())
        Platform::shared().workspace().keepOutOfTaskBar(window);
    shared().onAdopt(window, identifier);
}

bool Presence::counts(const QString& identifier)
{
    return identifier == u"main" || identifier == u"Settings" || identifier == u"import" || identifier == u"onboarding";
}

}  // namespace zelk
