/*
 * Drives the shown activity page by writing activity events through the test service and checking
 * the texts, focus and buttons that follow. A vault of three entries is opened before each test,
 * and a counter takes the page's requests for an import. Some records arrive before the page is
 * shown and some after, so both its first load and its live updates are covered.
 */
#include "features/activity/ActivityView.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;

namespace {

struct ActivityPage : ShellTest {
    ActivityPage()
    {
        openVault(R"([{"id": "1", "name": "GitHub", "policy": "auto"}, {"id": "2", "name": "Bank", "policy": "never"},
            {"id": "3", "name": "Code", "library": true}])"_jsonArray);
    }

    Ui show()
    {
        return Ui::show(ActivityView([this] { ++imports; }), QSize(730, 680));
    }

    // The service settles before the interface, since the page can only draw a record once the
    // engine has received it.
    void happen(const QJsonObject& record, int times = 1)
    {
        service.write(Wire::event("activity", record).repeated(times));
        service.settle();
        Ui::settle();
    }

    const QJsonObject sudo =
        R"({"op": "sudo", "agent": "claude", "entry": "github", "ok": true, "detail": "ran `ls <b>`"})"_json;
    int imports = 0;
};

}  // namespace

TEST_F(ActivityPage, NothingCountsAsUnseenWhileItIsShownEvenAtTheCap)
{
    happen(sudo, 300);
    const Ui page = show();
    EXPECT_EQ(engine.unseen(), 0);
    happen(sudo);
    EXPECT_EQ(engine.unseen(), 0);
    page.widget()->hide();
    happen(sudo);
    // Of the 302 records so far only the last came while the page was hidden, so the count is 1.
    EXPECT_EQ(engine.unseen(), 1);
}

TEST_F(ActivityPage, ANewRecordLeavesOpenRowsAndTheSearchFieldAlone)
{
    happen(sudo);
    const Ui page = show();
    page.click("claude ran a sudo command", 0);
    page.click("copy the command");
    EXPECT_EQ(platform.pasteboard().text, "ls <b>");
    page.fill("Search activity", "cla");
    // A QPointer turns null when its widget is destroyed, so the check below fails if a new record
    // rebuilds the open row instead of updating it.
    const QPointer<QWidget> command = page.find("ls <b>");

    happen(sudo);
    happen({{"op", "fill"}, {"agent", "claude"}});
    EXPECT_TRUE(page.shows("claude ran a sudo command ×2"));
    EXPECT_TRUE(command && command->isVisible());
    EXPECT_EQ(page.focused(), "Search activity");

    page.click("Open GitHub");
    EXPECT_EQ(ui.route(), Route(Route::entry, "1"));
    // With the entry gone there is nothing to open, so the button must leave a row that is already
    // on the screen.
    changeEntries({});
    EXPECT_FALSE(page.has("Open GitHub"));
}

TEST_F(ActivityPage, TheFilterNarrowsTheFeedAndIsResetAtOnce)
{
    const Ui page = show();
    EXPECT_TRUE(page.shows("nothing yet"));
    EXPECT_FALSE(page.has("All Agents"));
    happen({{"op", "bypass_on"}, {"agent", "you"}, {"ok", true}});
    happen({{"op", "fill"}, {"agent", "codex"}});

    page.click("All Agents");
    Ui::choose("you");
    EXPECT_TRUE(page.shows("not sealed"));
    EXPECT_FALSE(page.shows("tried to fill"));
    // The agent filter still says “you”, whose one record is ok, so adding Refused leaves nothing.
    // The button then resets both filters, which brings codex back.
    page.click("Everything");
    Ui::choose("Refused");
    page.click("Show Everything");
    EXPECT_TRUE(page.shows("codex tried to fill the login"));
    EXPECT_FALSE(page.has("Clear"));
}

TEST_F(ActivityPage, ARowThatWasFilteredAwayComesBackClosed)
{
    happen(sudo);
    const Ui page = show();
    page.click("claude ran a sudo command", 0);
    ASSERT_TRUE(page.has("copy the command"));
    happen({{"op", "fill"}, {"agent", "codex"}});
    // This search hides claude's open row, and clearing it must not restore the open state.
    page.fill("Search activity", "codex");
    page.click("Clear");
    EXPECT_TRUE(page.shows("claude ran a sudo command"));
    EXPECT_FALSE(page.has("copy the command"));
}

TEST_F(ActivityPage, AnEnormousAgentNameDoesNotHideWhatItDid)
{
    // The name has 100,000 characters. It has to be cut before the unverified mark and the verb,
    // which must both stay readable.
    happen({{"op", "fill"}, {"agent", QString("long ").repeated(20'000)}, {"unverified", true}});
    EXPECT_TRUE(show().shows("… (unverified) tried to fill the login"));
}

TEST_F(ActivityPage, ATileThatLacksSomethingLeadsToIt)
{
    const Ui page = show();
    // GitHub may be used and Bank is set to never. Code, a library entry, isn't counted, hence 2
    // and not 3.
    EXPECT_TRUE(page.shows("1 of 2 for agents"));
    page.click("not connected");
    EXPECT_EQ(prefs.settingsTab(), "browser");
    changeEntries({});
    page.click("import yours");
    EXPECT_EQ(imports, 1);
}
