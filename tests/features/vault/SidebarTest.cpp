/*
 * Drives the sidebar as a user would, finding its parts by their accessible names and sending real
 * clicks and keys. A test first fills the vault, then shows the sidebar in a 310 by 760 window.
 * Results are read from the state the fixture shares with it: the route, the pasteboard, the
 * prefs, and the accessible state of the rows. Changes from outside come in through the engine,
 * the service and the clock, and are followed by another look at the same sidebar.
 */
#include "features/vault/sidebar/Sidebar.h"

#include "features/vault/Sample.h"
#include "kit/layout/ScrollView.h"

#include <QTest>

using namespace zelk;
using testing::ElementsAre;

namespace {

struct SidebarTest : VaultTest {
    static Ui show() { return Ui::show(Sidebar(), QSize(310, 760)); }

    // The id is the index and the name is "n" before it, so entry 2000 of the list has the id
    // "2000" and shows as "n2000". The large vault test relies on this to find one row by its
    // place.
    static QJsonArray logins(int count)
    {
        QJsonArray entries;
        for (int index = 0; index < count; ++index)
            entries.append(
                QJsonObject{{"id", QString::number(index)}, {"name", QString("n%1").arg(index)}, {"policy", "auto"}});
        return entries;
    }

    static QAccessible::State stateOf(QWidget* row) { return QAccessible::queryAccessibleInterface(row)->state(); }
};

TEST_F(SidebarTest, ArrowKeysSkipHeadersAndFoldsAndCopyTakesTheCodeElseTheUsername)
{
    openSample();
    const Ui side = show();
    side.click("2FA Codes");
    side.click("Forge, ada");
    EXPECT_TRUE(stateOf(side.find("Forge, ada")).selected);
    side.press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pasteboard.text, "123456");

    side.press(Qt::Key_Down);
    side.press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pasteboard.text, "ADA-BANK");

    // Copying on the card leaves the bank's username on the pasteboard, so the expected text is
    // the same as above.
    side.press(Qt::Key_Down);
    EXPECT_EQ(ui.route().id, "card");
    side.press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pasteboard.text, "ADA-BANK");

    // Up after Home has to end at the top of the list, on Activity, and not wrap round to the last
    // row.
    side.press(Qt::Key_Home);
    side.press(Qt::Key_Up);
    EXPECT_EQ(ui.route(), Route::activity);
}

TEST_F(SidebarTest, SearchHidesTheTilesAndLeadsIntoItsResults)
{
    openSample();
    const Ui side = show();
    EXPECT_EQ(side.help("2FA Codes, 2"), "show only 2fa codes");
    side.fill("Search", "zzz");
    EXPECT_TRUE(side.shows("No Results for “zzz”"));
    EXPECT_FALSE(side.has("Logins, 2"));

    side.fill("Search", "bank");
    // The keys below go to whatever has the focus, so the field must still hold it once the
    // results appear.
    EXPECT_EQ(side.focused(), "Search");
    side.press(Qt::Key_Return);  // two are found, and neither is chosen for the user
    EXPECT_EQ(ui.route(), Route::activity);
    side.press(Qt::Key_Down);
    side.press(Qt::Key_Down);
    EXPECT_EQ(ui.route().id, "iban");

    // With a single match Return does choose it, and the focus moves from the field to the list.
    side.fill("Search", "visa");
    side.press(Qt::Key_Return);
    EXPECT_EQ(ui.route().id, "card");
    EXPECT_EQ(side.focused(), "Sidebar");
}

TEST_F(SidebarTest, AnEmptyShelfOffersItsFirstEntry)
{
    openSample();
    const Ui side = show();
    // The shelf opens even with a count of 0. Its help then turns round, since a second click on
    // it would bring everything back.
    side.click("Notes, 0");
    EXPECT_EQ(side.help("Notes, 0"), "show everything");
    // This line is plain text: clicking it must leave the route alone, unlike the button clicked
    // next.
    side.click("no notes yet");
    EXPECT_EQ(ui.route(), Route::activity);
    side.click("New Secure Note…");
    EXPECT_TRUE(stateOf(side.find("New secure note")).selected);
}

TEST_F(SidebarTest, DoubleClickEditsAndKeepingTheEditKeepsTheSelection)
{
    openSample();
    const Ui side = show();
    QTest::mouseDClick(side.widget()->windowHandle(), Qt::LeftButton, {}, side.frame("Forge, ada").center());
    EXPECT_TRUE(ui.editing());

    // A dirty edit makes leaving it a question, so the click on Savings raises an alert. Keeping
    // the edit must leave the route on "git", which is Forge, and the clicked row must not look
    // selected.
    ui.guardian.isDirty = [] { return true; };
    side.click("Savings, ADA-BANK");
    Ui::answerAlert("Keep Editing");
    EXPECT_EQ(ui.route().id, "git");
    EXPECT_FALSE(stateOf(side.find("Savings, ADA-BANK")).selected);
}

TEST_F(SidebarTest, TheMenuIsTheClickedRowsAndOutlivesItsEntry)
{
    openSample();
    const Ui side = show();
    side.click("Forge, ada");
    // Forge is selected while Activity is clicked, so an empty menu shows that the items come from
    // the clicked row and not from the selection.
    side.openContextMenu("Activity");
    EXPECT_THAT(Ui::menuTitles(), ElementsAre());

    side.openContextMenu("Savings, ADA-BANK");
    EXPECT_THAT(Ui::menuTitles(), ElementsAre("Copy Username", "Turn On Bypass…", "-", "Edit", "Delete…"));
    // Only the first entry, Forge, is left while the menu for Savings is still open. Its Edit must
    // then do nothing, rather than edit another entry.
    changeEntries({sampleEntries().first()});
    Ui::choose("Edit");
    EXPECT_FALSE(ui.editing());

    // A menu opened by key has no clicked row and falls back to the selected one. That is still
    // Forge: its menu starts with the 2FA code, which the menu of Savings doesn't have. The
    // value(0) gives an empty string for an empty menu, so a failure stays a failed check.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
    QCoreApplication::sendEvent(side.find("Sidebar"), &menuKey);
    EXPECT_EQ(Ui::menuTitles().value(0), "Copy 2FA Code");
    Ui::closeMenu();
}

TEST_F(SidebarTest, ALargeVaultCostsOnlyTheRowsInViewAndAReloadMovesNothing)
{
    QJsonArray entries = logins(3000);
    openVault(entries);
    const Ui side = show();
    // Setting the route from outside must also scroll the list, as row 2000 starts far below the
    // view.
    ui.route = {Route::entry, "2000"};
    const QRect before = side.frame("n2000");
    EXPECT_TRUE(side.frame("Sidebar").contains(before));
    EXPECT_LT(side.widget()->findChildren<QWidget*>().size(), 250);

    // The id stays and only the name changes, so the reload must keep the row's place and its
    // selection.
    entries[2000] = QJsonObject{{"id", "2000"}, {"name", "renamed"}, {"policy", "auto"}};
    changeEntries(entries);
    EXPECT_EQ(side.frame("renamed"), before);
    EXPECT_TRUE(stateOf(side.find("renamed")).selected);

    // The list was scrolled to about row 2000. Results begin with "n1", so it is in view only if
    // searching brings the list back to the top.
    side.fill("Search", "n1");
    EXPECT_TRUE(side.frame("Sidebar").contains(side.frame("n1")));
}

TEST_F(SidebarTest, FollowsCodesAgentsAndBrowsers)
{
    openSample();
    const Ui side = show();
    EXPECT_TRUE(side.shows("123 456"));
    // The assignment replaces the whole table, so the code of Forge is gone too and neither number
    // may show.
    engine.codes = QHash<QString, Code>{{"bank", {"999999"}}};  // an entry without 2FA
    EXPECT_FALSE(side.shows("123 456") || side.shows("999 999"));

    service.announce("activity", {{"op", "code"}, {"agent", "claude"}, {"entry", "FORGE"}, {"ok", true}});
    service.announce("browser", {{"browsers", QJsonArray{"Chrome", "Arc"}}});
    // The announcements have to be delivered before the sidebar is looked at.
    service.settle();
    EXPECT_TRUE(side.has("claude got a 2FA code"));
    EXPECT_TRUE(side.has("Activity, 1"));
    // The notice lives by the test's clock, so moving it 12 seconds on removes it without waiting.
    clock.advance(12s);
    EXPECT_FALSE(side.has("claude got a 2FA code"));

    side.click("Chrome, Arc connected");
    EXPECT_EQ(prefs.settingsTab(), "browser");
    EXPECT_EQ(settingsOpenings, 1);
}

}  // namespace
