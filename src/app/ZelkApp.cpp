#include "app/ZelkApp.h"

#include "app/Commands.h"
#include "app/MainWindow.h"
#include "app/Serve.h"
#include "app/UpdateAlert.h"
#include "core/Environment.h"
#include "features/settings/SettingsWindow.h"
#include "features/settings/onboarding/OnboardingView.h"
#include "kit/style/Theme.h"
#include "platform/Platform.h"
#include "preview/PreviewRun.h"
#include "shell/Placement.h"
#include "system/Setup.h"

#include <QApplication>

namespace zelk {

ZelkApp::ZelkApp(std::function<void()> exit, Icons::Search findIcon)
    : m_icons(std::move(findIcon))
{
    m_quit.now = std::move(exit);
    wireEngine();
    wireWindows();
}

ZelkApp::~ZelkApp()
{
    Session& session = Platform::shared().session();
    session.onReopen = nullptr;
    session.onLogOut = nullptr;

    // Before the windows close, and before Qt hands the clipboard to a clipboard manager as it ends.
    Platform::shared().pasteboard().leave();
    // Every waiting task goes on now, while the services that it may use are still there.
    Auth::withdrawAll();
    m_windows.closeAll();
    m_engine.stop();
    m_menuBar.reset();
    clearScreen();
    delete m_mainWindow;
    delete m_settingsWindow;
}

void ZelkApp::launch()
{
    followAppearance();
    Setup::install();
    m_notices.setUp({
        .activity = [this] { m_ui.reveal(Route::activity); },
        .settings = SettingsOpener::open,
    });
    m_engine.start();
    m_autoLock.start();
    m_updates.emplace(tellOfUpdate);

    showMain();
    m_menuBar.emplace();
    preview();
}

void ZelkApp::wireEngine()
{
    Engine::Handlers& handlers = m_engine.handlers;
    handlers.serve = serve;
    handlers.approve = [](QString reason) { return Auth::approve(std::move(reason)); };
    handlers.used = std::bind_front(&Notices::used, &m_notices);
    handlers.ask = std::bind_front(&Notices::ask, &m_notices);
    handlers.remoteNotice = std::bind_front(&Notices::remote, &m_notices);
    handlers.askDone = [this](const QString& ask) {
        m_windows.askDone(ask);
        Auth::cancel(ask);
        m_notices.askDone(ask);
    };
    handlers.showOnboarding = showOnboarding;
    handlers.hasOpenWindow = [this] { return !m_windows.identifiers().isEmpty(); };
}

void ZelkApp::wireWindows()
{
    m_presence.openMain = [this] { showMain(); };
    m_settingsOpener.action = [this] { showSettings(); };
    m_presence.onAdopt = addShortcuts;
    // A dialog of a service that has exited would seem to work, and could stand in the way of the next one's.
    // Only an exit ends them: trying again passes through `starting` with the service still running.
    onChange(&m_watching, [this] { return m_engine.exits(); }, [this](qint64) { m_windows.closeExpiring(); });

    Session& session = Platform::shared().session();
    session.onReopen = Presence::showMain;
    session.onLogOut = m_quit.now;
}

void ZelkApp::followAppearance()
{
    static const QMap<QString, std::optional<Appearance>> forced{
        {"light", Appearance::light}, {"dark", Appearance::dark}};
    Theme::force(forced.value(Environment::value("ZELK_APPEARANCE").value_or("")));
    watch(
        &m_watching, [] { return Platform::shared().workspace().prefersDark(); },
        [](bool dark) { Theme::setDesktopAppearance(dark ? Appearance::dark : Appearance::light); });
    Theme::install();
}

void ZelkApp::showMain()
{
    if (!m_mainWindow)
        m_mainWindow = new MainWindow;
    bringForward(m_mainWindow);
}

void ZelkApp::showSettings()
{
    // One that was closed a moment ago is still on its way out.
    if (!m_settingsWindow || m_settingsWindow->isHidden()) {
        m_settingsWindow = new SettingsWindow;
        // In the middle, also where the desktop places every window itself.
        Platform::shared().workspace().showAsDialog(m_settingsWindow, nullptr);
    }
    bringForward(m_settingsWindow);
}

}  // namespace zelk
