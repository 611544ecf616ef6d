#include "features/vault/MainView.h"

#include "engine/Engine.h"
#include "features/activity/ActivityView.h"
#include "features/entry/EntryPage.h"
#include "features/importer/import/ImportWindow.h"
#include "features/vault/NewMenu.h"
#include "features/vault/RecoveryPrompt.h"
#include "features/vault/SplitView.h"
#include "features/vault/sidebar/Sidebar.h"
#include "features/vault/sidebar/SidebarList.h"
#include "features/vault/trash/TrashView.h"
#include "kit/Kit.h"
#include "kit/layout/Events.h"
#include "shell/UIState.h"

namespace zelk {
namespace {

constexpr Span sidebarWidths{.min = 260, .ideal = 310, .max = 400};
constexpr int leastPaneWidth = 500;  // what the entry page needs
constexpr int toolbarHeight = 52;

/// What tells one content of the detail pane from another. When it changes, all that was revealed or typed goes.
struct Pane {
    EngineState::Phase phase;
    Route route;
    Kind newKind = Kind::login;

    bool operator==(const Pane&) const = default;
};

Pane currentPane()
{
    const Engine& engine = Engine::shared();
    const UIState& ui = UIState::shared();
    const EngineState::Phase phase = engine.state().phase;
    const Route& route = ui.route();
    if (phase != EngineState::ready || (route == Route::entry && !engine.entry(route.id)))
        return {phase};
    return route == Route::newEntry ? Pane{phase, route, ui.newKind()} : Pane{phase, route};
}

View addButton()
{
    const auto items = [] {
        return NewMenu() << MenuItem::separator()
                         << MenuItem{"Import Logins and 2FA Codes…", showImport, "square.and.arrow.down"};
    };
    return menuButton(SoftButton("Add", "plus"), items)
        .help("add a login, card, key, note, value or your Mac password, or import 2FA codes");
}

/// For every page but an entry's, which has a toolbar of its own.
View underToolbar(View page)
{
    const auto offersAdd = [] {
        const UIState& ui = UIState::shared();
        return !ui.editing() && ui.route() != Route::newEntry;
    };
    const auto scrolled = [scroller = page.as<ScrollView>()] { return scroller && scroller->offset() > 0; };
    return vstack({.spacing = 0},
        hstack({.margins = {16, 0}}, spacer(), addButton().visible(offersAdd)).height(toolbarHeight),
        divider().opacity([=] { return scrolled() ? 1. : 0.; }), page);
}

View linkNotice(EngineState::Phase phase)
{
    const auto message = [] { return Engine::shared().state().message; };
    switch (phase) {
    case EngineState::needsKey:
        return RecoveryPrompt(message).fillWidth().maxWidth(420).fill();
    case EngineState::failed:
        return Placeholder("exclamationmark.triangle", "zelk couldn't start", message,
            PlaceholderAction{"Try Again", [] { Engine::shared().retry(); }});
    case EngineState::locked:
        return Placeholder("lock.fill", "zelk is locked",
            "agents can't use it until you unlock it. when one needs it, zelk asks you for Touch ID.",
            PlaceholderAction{"Unlock", [] { Engine::shared().unlock("unlock itself"); }});
    case EngineState::starting:
    case EngineState::ready:
        break;
    }
    return spinner().fill();
}

/// Once a page that has the focus goes, the focus goes on where the work does: to the entry's row in the sidebar, or to
/// the new form's first field, which takes it itself. Qt would hand it to the control beside the page, which a screen
/// reader would read out in place of the page that comes.
View handingOnFocus(View page, const Pane& shown)
{
    QWidget* widget = page;
    onEvent(widget, [widget, shown](QEvent& event) {
        QWidget* window = widget->window();
        QWidget* focused = window->focusWidget();
        // Sent before Qt looks for another control to focus.
        if (event.type() != QEvent::Hide || !window->isVisible() || !focused || !widget->isAncestorOf(focused))
            return false;
        const Pane next = untracked(currentPane);
        // A locked or failed vault's page has its own control, which Qt hands the focus to.
        if (next.phase != EngineState::ready)
            return false;
        if (shown.phase != EngineState::ready)
            announceIn(window, "unlocked");
        QWidget* list = window->findChild<QWidget*>(sidebarListName);
        if (next.route == Route::entry && list && list->isVisible()) {
            list->setFocus(Qt::OtherFocusReason);
            return false;
        }
        focused->clearFocus();
        if (next.route != Route::newEntry)
            QMetaObject::invokeMethod(window, [window] { focusFirstControl(window); }, Qt::QueuedConnection);
        return false;
    });
    return page;
}

View pageOf(const Pane& pane)
{

    if (pane.phase != EngineState::ready)
        return underToolbar(linkNotice(pane.phase).padding(0, 0, 0, toolbarHeight));
    switch (pane.route.page) {
    case Route::activity:
        return underToolbar(ActivityView(showImport));
    case Route::trash:
        return underToolbar(TrashView());
    case Route::entry:
        return entryPage(pane.route.id, addButton());
    case Route::newEntry:
        return newEntryPage(pane.newKind);
    }
    Q_UNREACHABLE();
}

View detailPane(const Pane& pane)
{
    // The page that armed the guard has just gone. An editor that opens now arms it again.
    UIState::shared().guardian = {};
    return handingOnFocus(pageOf(pane), pane);
}

}  // namespace

View MainView()
{
    return SplitView(
        Sidebar(), sidebarWidths, vstack({.spacing = 0}, switchOn(currentPane, detailPane)), leastPaneWidth);
}

}  // namespace zelk
