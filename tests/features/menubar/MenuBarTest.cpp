/*
 * Tests the menu bar item in its three forms: the label picture, the panel, and the tray item with
 * its menu. Tests change the engine's phase, the vault or the recorded activity, and expect the
 * forms to follow without being reopened. Commands are checked through counters for the main
 * window, the settings and quitting, and through the route or settings tab they leave behind.
 * Whatever depends on time uses the test clock, which stands on 17 June 2026 until a test moves
 * it.
 */
#include "core/Dates.h"
#include "features/menubar/Glance.h"
#include "features/menubar/MenuBarExtra.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

// The three bypasses cover the cases of the end time: bank has none, Visa's lies ahead at 17:30,
// and Old's has been reached on the test clock. Hence the header that counts 2 entries on bypass.
const QJsonArray vault = R"([
    {"id": "e1", "name": "GitHub", "sites": ["github.com"]},
    {"id": "e2", "name": "bank", "policy": "never", "bypass": {"at": "2026-06-01T00:00:00Z"}},
    {"id": "e3", "name": "Visa", "kind": "card", "policy": "never",
        "bypass": {"at": "2026-06-01T00:00:00Z", "until": "2026-06-17T17:30:00Z"}},
    {"id": "e4", "name": "Old", "policy": "never",
        "bypass": {"at": "2026-06-01T00:00:00Z", "until": "2026-06-17T12:00:00Z"}},
    {"id": "e5", "name": "A code", "library": true},
    {"id": "e6", "name": "A value", "kind": "value"}
])"_jsonArray;

struct MenuBar : ShellTest {
    // The dismissal comes first so that toggle() opens a new panel whether or not one was open.
    // Without it a second call in the same test would close the panel.
    Ui openPanel()
    {
        extra.dismiss();
        extra.toggle();
        return Ui(extra.panel());
    }

    // The time is counted back from the test clock, so an action can be older than its
    // announcement. Settling before the return lets callers check the result at once.
    void record(const QString& agent, const QJsonValue& entry, Duration ago = 0s)
    {
        const QString time = Dates::iso(Clock::now().addMSecs(-ago.count()));
        service.announce("activity", {{"op", "fill"}, {"ok", true}, {"agent", agent}, {"entry", entry}, {"ts", time}});
        service.settle();
    }

    // Rendered at a fixed size so that two states can be compared pixel by pixel.
    QImage label() const { return extra.label().pixmap(32).toImage(); }

    // Built with the fixture, before any test opens the vault, so it starts out in the "starting"
    // phase and has to follow every change from there.
    MenuBarExtra extra;
};

/// ICU puts a narrow space before the day period.
QString plain(QString text)
{
    return text.replace(u'\u202f', u' ');
}

}  // namespace

TEST_F(MenuBar, ThePanelFollowsTheVaultsState)
{
    const Ui panel = openPanel();
    EXPECT_EQ(panel.widget()->width(), 320);
    EXPECT_EQ(panel.focused(), "Open zelk");
    const QStringList always{"Open zelk", "Settings…", "Ctrl+,", "Quit zelk", "Ctrl+Q"};
    // The whole list of texts is compared, so an extra row or a wrong order fails as well. The
    // phases come in no natural order, to show that one open panel can go from any of these to the
    // next.
    const std::pair<EngineState::Phase, QStringList> states[] = {
        {EngineState::needsKey, {"zelk", "needs your recovery key"}},
        {EngineState::failed, {"zelk", "couldn't start"}},
        {EngineState::ready,
            {"zelk", "on, agents can use 0 of 0", "Recent", "nothing yet. what agents do with zelk shows up here.",
                "Lock zelk"}},
        {EngineState::starting, {"zelk", "starting"}},
        {EngineState::locked, {"zelk", "locked", "Unlock zelk"}},
    };
    for (const auto& [phase, texts] : states) {
        engine.state = phase;
        EXPECT_EQ(panel.texts(), texts + always);
    }
}

TEST_F(MenuBar, LockingAndUnlockingLeaveThePanelOpen)
{
    openVault(vault);
    const Ui panel = openPanel();
    EXPECT_TRUE(panel.has("on, agents can use 3 of 4"));
    // Kept from before the lock, as the label has to look different afterwards.
    const QImage open = label();

    panel.click("Lock zelk");
    service.settle();
    EXPECT_TRUE(panel.has("locked"));
    EXPECT_NE(label(), open);

    panel.click("Unlock zelk");
    EXPECT_TRUE(eventually([&] { return panel.has("Lock zelk"); }));
    // Exactly one reason is recorded, so unlocking asked once and locking asked nothing.
    EXPECT_THAT(platform.authenticator().reasons(), ElementsAre("unlock itself"));
}

TEST_F(MenuBar, TheOtherCommandsCloseThePanel)
{
    openVault();
    // Lets "Quit zelk" reach the counter without a question in between.
    prefs.askBeforeQuit = false;
    service.announce("remote", {{"locked", true}});
    service.settle();
    // The tab carries over from row to row, so their order matters. "Settings…" leaves "general"
    // alone, the row about remote switches to "remote", and quitting keeps it there.
    const std::tuple<QString, int*, QString> commands[] = {
        {"Open zelk", &mainOpenings, "general"},
        {"Settings…", &settingsOpenings, "general"},
        {"remote is off: too many wrong PINs", &settingsOpenings, "remote"},
        {"Quit zelk", &quits, "remote"},
    };
    for (const auto& [title, count, tab] : commands) {
        *count = 0;
        openPanel().click(title);
        EXPECT_EQ(*count, 1) << qPrintable(title);
        EXPECT_EQ(prefs.settingsTab(), tab);
        EXPECT_FALSE(extra.panel());
    }
}

TEST_F(MenuBar, ReturnPressesTheRowWithTheFocus)
{
    Ui panel = openPanel();
    ASSERT_EQ(panel.focused(), "Open zelk");
    panel.press(Qt::Key_Return);
    EXPECT_EQ(mainOpenings, 1);
    EXPECT_FALSE(extra.panel());

    panel = openPanel();
    // Tab has to move the focus at each step; the check inside ends the test at the first press
    // that doesn't, where the loop would otherwise spin.
    while (panel.focused() != u"Settings…" && !HasFailure()) {
        const QString before = panel.focused();
        panel.press(Qt::Key_Tab);
        ASSERT_NE(panel.focused(), before);
    }
    panel.press(Qt::Key_Return);
    EXPECT_EQ(settingsOpenings, 1);
}

TEST_F(MenuBar, OnlyAgentsAreLiveOrRecent)
{
    openVault(vault);
    const QImage idle = label();
    // "you" in lower case is the user, whose own actions neither light the label nor count as
    // recent. The "You" below is an agent, so the comparison has to respect case.
    record("you", "GitHub");
    EXPECT_EQ(label(), idle);
    EXPECT_TRUE(openPanel().shows("nothing yet"));

    record("You", "Visa", 1s);
    record("codex", "bank", 2s);
    EXPECT_NE(label(), idle);
    // Both actions are fresh enough, and the one from 1 second ago wins over the one from 2
    // seconds ago.
    EXPECT_EQ(Glance::now()->agent, "You");
    const Ui panel = openPanel();
    EXPECT_TRUE(panel.has("now"));

    // The actions are now 13 and 14 seconds old, too old to be live. The label changes at once,
    // but the open panel is given time to catch up.
    clock.advance(12s);
    EXPECT_EQ(label(), idle);
    EXPECT_TRUE(eventually([&] { return !panel.has("now"); }));
}

TEST_F(MenuBar, TheFiveNewestActionsAreRecent)
{
    openVault();
    // Recorded out of order on purpose. By age they run a 1, f 2, c and d 5, g 7, e 8, b 9. In the
    // tie the one recorded later comes first, which gives "afdcg" and drops e and b.
    for (const auto& [agent, ago] :
        {std::pair{"a", 1s}, {"b", 9s}, {"c", 5s}, {"d", 5s}, {"e", 8s}, {"f", 2s}, {"g", 7s}})
        record(agent, {}, ago);
    QString agents;
    for (const Activity& activity : Glance::recent())
        agents += activity.agent;
    EXPECT_EQ(agents, "afdcg");
}

TEST_F(MenuBar, ARecentRowOpensTheEntryThatItNames)
{
    openVault(vault);
    // The row finds its entry in spite of the case and shows the vault's spelling, "GitHub". A
    // name that fits no entry leads to the activity page instead.
    record("claude", "GITHUB", 1h);
    record("claude", "Gone", 1h);
    clock.advance(12s);

    openPanel().click("Gone");
    EXPECT_EQ(ui.route(), Route::activity);
    openPanel().click("GitHub");
    EXPECT_EQ(ui.route(), Route(Route::entry, "e1"));
    EXPECT_EQ(mainOpenings, 2);
    EXPECT_FALSE(extra.panel());
}

TEST_F(MenuBar, EntriesOnBypassAreFoldedAwayAtFirst)
{
    openVault(vault);
    const Ui panel = openPanel();
    const QString header = "Bypass on for 2 entries";
    EXPECT_EQ(panel.value(header), "collapsed");
    EXPECT_FALSE(panel.has("bank"));

    panel.click(header);
    EXPECT_EQ(panel.value(header), "expanded");
    // The bypass that ends soonest comes first and the one without an end last, although bank
    // stands before Visa in the vault.
    EXPECT_THAT(plain(panel.texts().join('|')).toStdString(),
        testing::HasSubstr("|Visa|until 5:30 PM|bank|until you turn it off|Recent|"));
    panel.click("bank");
    EXPECT_EQ(ui.route(), Route(Route::entry, "e2"));

    // The clock lands exactly on the end of Visa's bypass, which no longer counts at that instant,
    // so only bank is left. The new panel is folded again although the last one was left open.
    clock.jumpTo(*Dates::parse(u"2026-06-17T17:30:00Z"));
    EXPECT_EQ(openPanel().value("Bypass on for 1 entry"), "collapsed");
}

TEST_F(MenuBar, TimesNameTheDayOnlyWhenItIsNotToday)
{
    const auto at = [](QStringView time) { return *Dates::parse(time); };
    // The calendar day decides, not the hours gone by: five past midnight is still today, and ten
    // minutes earlier is yesterday. Older days become a weekday, even 1 June, more than two weeks
    // back.
    EXPECT_EQ(plain(Glance::when(at(u"2026-06-17T00:05:00Z"))), "12:05 AM");
    EXPECT_EQ(Glance::when(at(u"2026-06-16T23:55:00Z")), "yesterday");
    EXPECT_EQ(Glance::when(at(u"2026-06-01T09:00:00Z")), "Mon");
    EXPECT_EQ(plain(Glance::until({.bypass = Bypass{.until = at(u"2026-06-27T09:00:00Z")}})), "until Sat 9:00 AM");
}

TEST_F(MenuBar, TheItemIsThereWhileThePreferenceSaysSo)
{
    // The panel is opened first to show that switching the preference off takes an open panel away
    // along with the item.
    openPanel();
    prefs.showMenuBar = false;
    EXPECT_FALSE(extra.isInserted());
    EXPECT_FALSE(extra.panel());
    prefs.showMenuBar = true;
    EXPECT_TRUE(extra.isInserted());
}

TEST_F(MenuBar, TheTrayItemFollowsTheVaultAndOpensThePanelWhereItIsClicked)
{
    FakeTrayItem* item = platform.workspace().trayItem;
    ASSERT_TRUE(item);
    // Needing the recovery key is the one phase here that asks for attention.
    const std::tuple<EngineState::Phase, QString, bool> states[] = {
        {EngineState::starting, "starting", false},
        {EngineState::needsKey, "needs your recovery key", true},
        {EngineState::ready, "on, agents can use 0 of 0", false},
        {EngineState::locked, "locked", false},
    };
    for (const auto& [phase, status, attention] : states) {
        engine.state = phase;
        EXPECT_EQ(item->look.status, status);
        EXPECT_EQ(item->look.needsAttention, attention) << status.toStdString();
        EXPECT_EQ(item->look.icon.pixmap(32).toImage(), label());
    }

    // The click's position places the panel: it has to span x = 700 and start below y = 400. A
    // second click in the same place closes it.
    item->onActivate({700, 400});
    ASSERT_TRUE(extra.panel());
    const QRect panel = extra.panel()->geometry();
    EXPECT_TRUE(panel.left() <= 700 && 700 <= panel.right() && panel.top() > 400) << panel.x() << "," << panel.y();
    item->onActivate({700, 400});
    EXPECT_FALSE(extra.panel());
}

TEST_F(MenuBar, TheTrayItemsMenuHasThePanelsStatusAndCommands)
{
    FakeTrayItem* item = platform.workspace().trayItem;
    ASSERT_TRUE(item);
    const auto titles = [&] {
        QStringList shown;
        // Brackets mark a line without an action, such as the status, and a dash stands for a
        // separator, so one list of strings shows which lines can be chosen.
        for (const TrayItem::MenuItem& line : item->look.menu)
            shown.append(line.isSeparator() ? "-" : line.action ? line.title : '(' + line.title + ')');
        return shown;
    };
    const QStringList always{"Open zelk", "Settings…", "Quit zelk"};
    EXPECT_EQ(titles(), QStringList({"(starting)", "-"}) + always);
    openVault(vault);
    EXPECT_EQ(titles(), QStringList({"(on, agents can use 3 of 4)", "-", "Lock zelk"}) + always);

    const auto choose = [&](const QString& title) {
        // Looked up again for each choice, as the menu changes with the vault's state. The
        // iterator isn't used after the action, which may replace the menu it points into.
        const auto line = std::ranges::find(item->look.menu, title, &TrayItem::MenuItem::title);
        ASSERT_NE(line, item->look.menu.end()) << title.toStdString();
        line->action();
        service.settle();
    };
    choose("Lock zelk");
    EXPECT_EQ(titles(), QStringList({"(locked)", "-", "Unlock zelk"}) + always);
    choose("Unlock zelk");
    EXPECT_TRUE(eventually([&] { return titles().contains("Lock zelk"); }));

    prefs.askBeforeQuit = false;
    // Opens the panel so that the last check can show that commands chosen from the menu close it
    // too.
    extra.toggle();
    for (const auto& [title, count] :
        {std::pair{"Open zelk", &mainOpenings}, {"Settings…", &settingsOpenings}, {"Quit zelk", &quits}}) {
        *count = 0;
        choose(title);
        EXPECT_EQ(*count, 1) << title;
    }
    EXPECT_FALSE(extra.panel());
}
