// What the application finds around it in a test, and its long-lived services made afresh in it.
#pragma once

#include "engine/Engine.h"
#include "kit/icons/Icons.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/Printing.h"
#include "support/Sandbox.h"
#include "support/ScriptedService.h"
#include "support/Waiting.h"
#include "system/Auth.h"
#include "system/Prefs.h"
#include "system/Presence.h"

#include <gmock/gmock.h>

namespace zelk {

/// An empty home folder, a clock that stands still, a fake desktop whose keyring holds a key, and a scripted service.
struct Surroundings {
    static constexpr auto vaultKey = "ABCDE-FGHJK-LMNPQ-RSTUV-WXYZ2";

    Surroundings();

    /// Ends every prompt, so that no task is left waiting when the test is over.
    void withdrawPrompts();

    Sandbox sandbox;
    FakeClock clock;
    FakePlatform platform;
    ScriptedService service;
};

/// In place of the search on the web.
Task<QImage> findNoIcon(QString host, QPointer<QObject> owner);

/// The engine and the services that every window relies on, not yet started.
struct World : Surroundings {
    World();
    ~World();

    /// Starts the service and waits for all that follows.
    void launch();
    /// Launches into an unlocked vault with these entries, and forgets the calls that it took.
    void openVault(const QJsonArray& entries = {});
    /// The service now has these entries, and says so.
    void changeEntries(const QJsonArray& entries);
    /// Ends the service and waits until the engine has noticed.
    void killService(int status = 1);

    Prefs prefs;
    Presence presence;
    Auth auth;
    Engine engine;
    Icons icons{findNoIcon};
};

struct WorldTest : testing::Test, World {};

}  // namespace zelk
