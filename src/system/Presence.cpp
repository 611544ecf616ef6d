#include "system/Presence.h"

#include "platform/Platform.h"

#include <QWidget>

namespace zelk {

void Presence::adopt(QWidget* window, const QString& identifier)
{
    window->setObjectName(identifier);
    if (!counts(identifier))
        Platform::shared().workspace().keepOutOfTaskBar(window);
    shared().onAdopt(window, identifier);
}

bool Presence::counts(const QString& identifier)
{
    return identifier == u"main" || identifier == u"Settings" || identifier == u"import" || identifier == u"onboarding";
}

}  // namespace zelk
