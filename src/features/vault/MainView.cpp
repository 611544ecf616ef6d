#include "features/vault/MainView.h"

#include "engine/Engine.h"
#include "features/activity/ActivityView.h"
#include "features/entry/EntryPage.h"
#include "features/importer/import/ImportWindow.h"
#include "features/vault/NewMenu.h"
#include "features/vault/RecoveryPrompt.h"
#include "features/vault/SplitView.h"
#include "features/vault/sidebar/Sidebar.h"
#include "features/vault/trash/TrashView.h"
#include "kit/Kit.h"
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

View detailPane(const Pane& pane)
{
    // The page that armed the guard has just gone. An editor that opens now arms it again.
    UIState::shared().guardian = {};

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

}  // namespace

View MainView()
{
    return SplitView(
        Sidebar(), sidebarWidths, vstack({.spacing = 0}, switchOn(currentPane, detailPane)), leastPaneWidth);
}

}  // namespace zelk
