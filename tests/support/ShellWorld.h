// The world of a feature's tests: `World`, and the long-lived services that windows rely on.
#pragma once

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
    Windows windows;

    /// How often the main window and Settings were asked for.
    int mainOpenings = 0;
    int settingsOpenings = 0;
};

struct ShellTest : testing::Test, ShellWorld {};

/// Waits for the registry to have a window whose identifier begins so. The test ends when none comes.
QWidget* awaitWindow(const QString& prefix);

/// Takes every window off the screen, alerts included, so that no task is left waiting on one when a test is over.
void closeEveryWindow();

}  // namespace zelk
