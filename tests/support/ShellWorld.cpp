/*
 * Wires the application's long-lived services to counters in place of real effects, so that a test
 * can check what was asked for, and takes them down in order afterwards.
 */
#include "support/ShellWorld.h"

#include "shell/Placement.h"

namespace zelk {

ShellWorld::ShellWorld()
{
    presence.openMain = [this] { ++mainOpenings; };
    settingsOpener.action = [this] { ++settingsOpenings; };
    quit.now = [this] { ++quits; };
    engine.handlers.hasOpenWindow = [this] { return !windows.identifiers().isEmpty(); };
    engine.handlers.askDone = [this](const QString& ask) {
        windows.askDone(ask);
        Auth::cancel(ask);
    };
}

ShellWorld::~ShellWorld()
{
    // Whatever still waits goes on while the services that it may use are there.
    windows.closeAll();
    clearScreen();
    withdrawPrompts();
    engine.stop();
    // Clears again, as the two steps before came after the first clearing and may have left
    // something up.
    clearScreen();
}

QWidget* awaitWindow(const QString& prefix)
{
    QWidget* found = nullptr;
    const auto find = [&] {
        // The loop runs on after a match, so the last of several wins.
        for (const QString& id : Windows::shared().identifiers()) {
            if (id.startsWith(prefix))
                found = Windows::shared().window(id);
        }
        return found != nullptr;
    };
    if (!eventually(find))
        qFatal("no window \"%s…\" opened", qPrintable(prefix));
    return found;
}

}  // namespace zelk
