/*
 * Builds the application over the fakes, and launches it until the service runs and has settled.
 */
#include "support/AppWorld.h"

#include <QApplication>

namespace zelk {

AppWorld::AppWorld()
{
    app.emplace([this] { ++exits; }, findNoIcon);
}

void AppWorld::launch()
{
    app->launch();
    // On failure this prints the engine's message and returns before `settle`.
    ASSERT_TRUE(eventually([this] { return service.running(); })) << qPrintable(Engine::shared().state().message);
    service.settle();
}

QWidget* AppWorld::mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"main")
            return window;
    }
    return nullptr;
}

}  // namespace zelk
