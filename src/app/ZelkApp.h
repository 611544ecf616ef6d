// The application: it owns every long-lived service, wires them to one another, and launches them.
#pragma once

#include "engine/Engine.h"
#include "features/menubar/MenuBarExtra.h"
#include "kit/icons/Icons.h"
#include "shell/Quit.h"
#include "shell/SettingsOpener.h"
#include "shell/UIState.h"
#include "shell/Windows.h"
#include "system/Auth.h"
#include "system/AutoLock.h"
#include "system/Notices.h"
#include "system/Prefs.h"
#include "system/Presence.h"
#include "system/Typer.h"
#include "system/Updates.h"

namespace zelk {

/// A `Clock` and a `Platform` must outlive it.
class ZelkApp {
public:
    /// `exit` leaves the event loop.
    explicit ZelkApp(std::function<void()> exit, Icons::Search findIcon = IconSearch::fetch);
    /// Refuses whatever still waits for the user, and ends the service.
    ~ZelkApp();

    /// Starts the service and all that runs in the background, and opens the main window.
    void launch();

private:
    void wireEngine();
    void wireWindows();
    void followAppearance();
    void showMain();
    void showSettings();

    Prefs m_prefs;
    Presence m_presence;
    Auth m_auth;
    Typer m_typer;
    Engine m_engine;
    Notices m_notices;
    AutoLock m_autoLock;
    std::optional<Updates> m_updates;
    Icons m_icons;
    UIState m_ui;
    SettingsOpener m_settingsOpener;
    Quit m_quit;
    Windows m_windows;
    std::optional<MenuBarExtra> m_menuBar;

    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_settingsWindow;
    QObject m_watching;
};

}  // namespace zelk
