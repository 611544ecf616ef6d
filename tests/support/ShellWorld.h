// The world of a feature's tests: `World`, and the long-lived services that windows rely on.
#pragma once

#include "shell/Quit.h"
#include "shell/SettingsOpener.h"
#include "shell/UIState.h"
#include "shell/Windows.h"
#include "support/World.h"

namespace zelk {

struct ShellWorld : World {
    ShellWorld();
    ~ShellWorld();

    UIState ui;
    SettingsOpener settingsOpener;
    Quit quit;
    Windows windows;

    /// How often the main window, Settings and the end were asked for.
    int mainOpenings = 0;
    int settingsOpenings = 0;
    int quits = 0;
};

struct ShellTest : testing::Test, ShellWorld {};

/// Waits for the registry to have a window whose identifier begins so. The test ends when none comes.
QWidget* awaitWindow(const QString& prefix);

}  // namespace zelk
