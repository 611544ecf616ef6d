// The whole application, wired as it ships, over a fake desktop and a scripted service.
#pragma once

#include "app/ZelkApp.h"
#include "support/Ui.h"
#include "support/World.h"

namespace zelk {

struct AppWorld : Surroundings {
    AppWorld();

    /// Launches, and waits until the service has nothing more to say.
    void launch();
    /// Null until it has been opened once.
    static QWidget* mainWindow();

    /// How often the application wanted to leave its event loop.
    int exits = 0;
    /// Reset it to end the application.
    std::optional<ZelkApp> app;
};

struct AppTest : testing::Test, AppWorld {};

}  // namespace zelk
