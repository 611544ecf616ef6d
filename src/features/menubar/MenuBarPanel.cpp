/*
 * Builds the panel as one column: status header, live activity, the open vault's sections, then
 * the commands. What can change is passed as functions that ask the engine or Glance, not as
 * finished values, so the parts can follow the state while the panel is open. Rows that lead
 * elsewhere are wrapped in leaving(), which runs the action and then closes the panel; locking and
 * unlocking are not wrapped and leave it open.
 */
#include "features/menubar/MenuBarPanel.h"

#include "engine/Engine.h"
#include "features/menubar/Glance.h"
#include "features/menubar/PanelRows.h"
#include "kit/Kit.h"
#include "shell/Quit.h"
#include "shell/SettingsOpener.h"
#include "shell/UIState.h"
#include "system/Presence.h"

namespace zelk {
namespace {

using namespace menubar;

// A condition to be read later: the phase is captured by value, and the engine is asked when the
// condition is read, not when it is made.
Value<bool> stateIs(EngineState::Phase phase)
{
    return [phase] { return Engine::shared().state() == phase; };
}

/// An action that leads away from the panel. It runs while the panel still has the focus, since on Wayland only the
/// window that the user clicked in can hand the focus on to the window that the action brings forward.
Action leaving(const Action& dismiss, Action action)
{
    return [dismiss, action = std::move(action)] {
        action();
        dismiss();
    };
}

// A record may name an entry that the vault doesn't have, or none; the main window then comes up
// without a selection.
void open(const std::optional<Entry>& entry)
{
    if (entry)
        UIState::shared().reveal({Route::entry, entry->id});
    else
        Presence::showMain();
}

View header()
{
    return vstack({.spacing = 2, .margins = {14, 12, 14, 10}}, text("zelk").font(Font::headline),
        hstack({.spacing = 5}, shape([] { return Glance::status().color; }, capsule).size(7),
            text([] { return Glance::status().text; }).font(Font::callout).ink(Ink::secondary).lineLimit(1)));
}

View liveRow()
{
    // The condition is just whether there is live activity, so it stays the same when one action
    // follows another; whenSome takes the row's content from Glance::now itself.
    return when([] { return Glance::now().has_value(); },
        [] { return fading(whenSome(Glance::now, NowRow).padding(8, 0, 8, 6), {.spring = panelSpring}); });
}

View recentRows(const Action& dismiss)
{
    const auto row = [=](const Activity& record) {
        // The record is copied into the action, but its entry is looked up at the click, so an
        // entry that has gone since the row was built leads to the main window.
        return RecentRow(record, leaving(dismiss, [record] { open(Glance::entry(record)); }));
    };
    const auto nothingYet = [] {
        return text("nothing yet. what agents do with zelk shows up here.")
            .font(Font::callout)
            .ink(Ink::secondary)
            .padding(14, 6);
    };
    return group(each(Glance::recent, row), when([] { return Glance::recent().isEmpty(); }, nothingYet));
}

View openVault(const Action& dismiss)
{
    const auto remoteLocked = [] { return Engine::shared().remote() && Engine::shared().remote()->locked; };
    // The entry is known only when a row calls this, so the leaving action is made and run on the
    // spot.
    const auto openEntry = [=](const Entry& entry) { leaving(dismiss, [entry] { open(entry); })(); };
    return group(
        when(remoteLocked, [=] { return RemoteLockedRow(leaving(dismiss, [] { SettingsOpener::open("remote"); })); }),
        when([] { return !Glance::bypassed().isEmpty(); }, [=] { return BypassSection(openEntry).priority(-1); }),
        SectionTitle("Recent"), recentRows(dismiss));
}

View commands(const Action& dismiss)
{
    // Lock and unlock exclude each other, as each needs its own phase. In the other phases, such
    // as starting or failed, neither is there and the three commands below remain.
    return group(when(stateIs(EngineState::locked),
                     [] { return PanelButton("Unlock zelk", [] { Engine::shared().unlock("unlock itself"); }); }),
        when(stateIs(EngineState::ready), [] { return PanelButton("Lock zelk", [] { Engine::shared().lock(); }); }),
        PanelButton("Open zelk", leaving(dismiss, Presence::showMain)),
        PanelButton("Settings…", leaving(dismiss, [] { SettingsOpener::open(); }), Qt::CTRL | Qt::Key_Comma),
        PanelButton("Quit zelk", leaving(dismiss, Quit::request), Qt::CTRL | Qt::Key_Q));
}

}  // namespace

View MenuBarPanel(const Action& dismiss)
{
    // The vault's sections need the ready phase; the header, live row and commands stand outside
    // that condition.
    return vstack({.spacing = 0, .margins = {0, 0, 0, 6}}, header(), liveRow(),
        when(stateIs(EngineState::ready), [=] { return openVault(dismiss); }), divider().padding(14, 6),
        commands(dismiss))
        .width(320);
}

}  // namespace zelk
