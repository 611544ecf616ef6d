/*
 * Reads a comma-separated list of steps from the environment, waits for the vault, and drives the
 * application's own windows through the steps one after another. Each step is offered to `turnTo`
 * first; if it names a page, the main window is pictured, and otherwise `perform` looks for a
 * settings tour, a panel, a prompt or a demo request. Pictures are saved only when a folder is
 * given, while findings go to the preview log. The steps share one engine and one UI state, so
 * what a step leaves behind is there for the next.
 */
#include "preview/PreviewRun.h"

#include "core/Environment.h"
#include "engine/Engine.h"
#include "features/approvals/ServiceDialogs.h"
#include "features/importer/import/ImportWindow.h"
#include "features/menubar/MenuBarExtra.h"
#include "preview/PreviewLog.h"
#include "shell/SettingsOpener.h"
#include "shell/UIState.h"
#include "shell/Windows.h"
#include "system/Auth.h"
#include "system/Presence.h"

#include <QApplication>
#include <QWidget>

#include <cxxabi.h>

namespace zelk {
namespace {

constexpr Duration settling = 1300ms;  // for a page or the panel to be drawn and its motion to end

QWidget* shownWindow(const std::function<bool(const QString& identifier)>& matches)
{
    // Hidden top-level widgets are in this list too, hence the visibility check. The first match
    // is returned, or null, which `shoot` accepts.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && matches(window->objectName()))
            return window;
    }
    return nullptr;
}

QWidget* shownWindow(const QString& prefix)
{
    return shownWindow([&](const QString& identifier) { return identifier.startsWith(prefix); });
}

/// Each window as `describe` puts it, and whether it is shown.
QString windowList(const std::function<QString(const QWidget&)>& describe)
{
    QStringList windows;
    for (const QWidget* window : QApplication::topLevelWidgets())
        windows.append(describe(*window) + (window->isVisible() ? "/true" : "/false"));
    return PreviewLog::list(windows);
}

QString className(const QWidget& window)
{
    // The demangler allocates its result with `malloc`, so it has to be released with `free`. Only
    // the part after the last "::" is kept: "zelk::Panel" becomes "Panel".
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, nullptr), std::free);
    return QString(name.get()).section("::", -1);
}

QString presence()
{
    return shownWindow(Presence::counts) ? "in the Dock" : "menu bar only";
}

/// On a slow machine the run would otherwise picture the same page for every entry.
Task<> awaitSlowVault()
{
    Engine& engine = Engine::shared();
    // At most 200 sleeps of 100 ms. After that the run goes on even if the engine is still
    // starting.
    for (Duration waited = 0s; engine.state() == EngineState::starting && waited < 20s; waited += 100ms)
        co_await Clock::sleep(100ms);
    if (engine.state() == EngineState::ready && engine.entries().isEmpty())
        co_await engine.refresh();
}

Task<QJsonObject> present(const Demo::Request& request)
{
    // The result is dereferenced at once, so each op that `Demo` uses must be one that
    // `openDialogFor` can open.
    return *openDialogFor(request.op, request.args);
}

}  // namespace

Task<> preview()
{
    // Empty parts are dropped, so "main,,trash" is two steps. An unset or empty variable gives
    // none, and the run ends before it waits for anything.
    const QStringList steps = Environment::value("ZELK_PREVIEW").value_or(QString()).split(u',', Qt::SkipEmptyParts);
    if (steps.isEmpty())
        co_return;
    co_await Clock::sleep(1500ms);
    co_await awaitSlowVault();

    const bool clean = Environment::value("ZELK_PREVIEW_CLEAN").has_value();
    if (clean)
        Engine::shared().browsers = QStringList{"Google Chrome"};
    // The entries are copied here, after the wait for the vault. Copied earlier, the list could
    // still be empty, and the demo would find nothing to show.
    const PreviewRun run(
        {Engine::shared().entries(), Environment::value("ZELK_PREVIEW_ENTRY").value_or("GitHub"), clean},
        Environment::value("ZELK_SNAPSHOT_DIR"));
    for (const QString& step : steps)
        co_await run.perform(step);
}

PreviewRun::PreviewRun(Demo demo, std::optional<QString> folder)
    : m_demo(std::move(demo))
    , m_folder(std::move(folder))
{
}

Task<> PreviewRun::perform(QString step) const
{
    // Page names win over the names below, because `turnTo` has already acted by the time it
    // returns true.
    if (co_await turnTo(step))
        co_await shootMainWindow(step);
    else if (step == u"settings")
        co_await tourSettings();
    else if (step == u"wait")
        co_await Clock::sleep(2s);
    else if (step == u"menubar")
        co_await openPanel();
    else if (step == u"dock")
        co_await closeAndReopen();
    else if (step == u"askdone")
        co_await withdrawAsks();
    else if (step == u"unlock")
        co_await Engine::shared().unlock("PREVIEW: unlock itself");
    else if (step == u"import")
        showImport();  // the registry saves its own windows' pictures
    else if (const std::optional<Demo::Request> request = m_demo.request(step))
        present(*request);  // the dialog stays open, and its reply is dropped
}

Task<> PreviewRun::shootMainWindow(QString name) const
{
    co_await Clock::sleep(settling);
    shoot(name, shownWindow("main"));

    UIState& ui = UIState::shared();
    // Leaves the editor once it has been pictured, so that the next step does not start with an
    // edit still open.
    if (ui.editing() || ui.route() == Route::newEntry) {
        ui.doneEditing();
        co_await Clock::sleep(400ms);
    }
}

Task<> PreviewRun::tourSettings() const
{
    for (const QString tab : {"general", "browser", "agents", "remote", "vault"}) {
        SettingsOpener::open(tab);
        co_await Clock::sleep(1s);
        // The tab's name also names the picture, as in "settings-general", so the five pictures do
        // not overwrite each other.
        shoot("settings-" + tab, shownWindow("Settings"));
    }
}

Task<> PreviewRun::openPanel() const
{
    MenuBarExtra& item = MenuBarExtra::shared();
    if (item.isInserted()) {
        // The tray draws the item, so its picture is the mark that the tray is given.
        if (m_folder)
            item.label().pixmap(QSize(16, 16)).save(Windows::snapshotFile(*m_folder, "menubar-icon"));
        // Nothing here closes the panel again, so a second "menubar" step toggles it once more.
        item.toggle();
    }
    co_await Clock::sleep(settling);
    PreviewLog::write("windows " + windowList(className));
    shoot("menubar", item.panel());
}

Task<> PreviewRun::closeAndReopen()
{
    if (QWidget* main = shownWindow("main"))
        main->close();
    co_await Clock::sleep(1s);
    PreviewLog::write("after close, " + presence());
    Presence::showMain();
    co_await Clock::sleep(1s);
    PreviewLog::write("after open, " + presence() + ", main window " + (shownWindow("main") ? "shown" : "missing"));
}

Task<> PreviewRun::withdrawAsks() const
{
    // The task is kept, unlike in `perform`, because the reply is awaited after the request has
    // been withdrawn.
    Task<QJsonObject> dialog = present(m_demo.withdrawnRequest());
    co_await Clock::sleep(1500ms);
    PreviewLog::write(QString("save window before: ") + (shownWindow("request-") ? "shown" : "missing"));
    Windows::shared().askDone(Demo::saveAsk);
    Auth::cancel(Demo::saveAsk);
    // Resumes only once the dialog has a reply. Closing its window supplies one: `Dialog::present`
    // resolves with the refusal on close.
    const QJsonObject reply = co_await dialog;
    co_await Clock::sleep(500ms);
    PreviewLog::write(QString("save window after: ") + (shownWindow("request-") ? "still shown" : "closed")
        + ", replied " + PreviewLog::dictionary(reply));

    // A second identifier, so that this cancel concerns the prompt alone and not the save request
    // above.
    const QString ask = "preview-approve";
    Task<Auth::Answer> prompt = Auth::approve("PREVIEW: check that this prompt goes away by itself", ask);
    co_await Clock::sleep(1500ms);
    Auth::cancel(ask);
    PreviewLog::write("touch id prompt replied " + PreviewLog::dictionary(Auth::reply(co_await prompt)));
}

void PreviewRun::shoot(const QString& name, QWidget* window) const
{
    // Without a folder a missing window is not reported either.
    if (!m_folder)
        return;
    if (window) {
        Windows::snapshot(window, Windows::snapshotFile(*m_folder, name));
        return;
    }
    // Hidden windows are listed as well, as name, title and visibility. One without a name or
    // title, and not shown, reads "-//false".
    PreviewLog::write("no window for " + name + " among " + windowList([](const QWidget& other) {
        return (other.objectName().isEmpty() ? "-" : other.objectName()) + u'/' + other.windowTitle();
    }));
}

}  // namespace zelk
