/*
 * Checks that the auto-lock menu offers minutes away only while the desktop reports idle time, and
 * that a choice is stored as a short value.
 */
#include "features/settings/SettingsWorld.h"

using namespace zelk;
using testing::ElementsAre;

using VaultTab = SettingsTest;

TEST_F(VaultTab, OffersTimeAwayOnlyWhereTheDesktopReportsIt)
{
    const Ui tab = open("vault");
    EXPECT_TRUE(tab.shows("optional. zelk stays unlocked while it runs."));
    tab.click("Lock zelk");
    EXPECT_THAT(Ui::menuTitles(),
        ElementsAre("Never", "When the Mac sleeps or locks", "After 5 minutes away", "After 15 minutes away",
            "After 1 hour away"));
    Ui::choose("After 5 minutes away");
    // Minutes are stored as a bare number, so five minutes is "5"; the choice tied to sleep is
    // stored as a word.
    EXPECT_EQ(prefs.autoLock(), "5");
    EXPECT_TRUE(tab.shows("away: no keys or clicks on the Mac"));
    EXPECT_FALSE(tab.shows("report time away"));

    // The report stops while the tab is open and "5" is chosen. The tab has to explain why that
    // can't work, and the menu shrinks from five choices to two.
    platform.session().reportsIdleTime = false;
    settle();
    EXPECT_TRUE(tab.shows("this desktop doesn't report time away, so zelk can't lock after minutes away."));
    tab.click("Lock zelk");
    EXPECT_THAT(Ui::menuTitles(), ElementsAre("Never", "When the Mac sleeps or locks"));
    Ui::choose("When the Mac sleeps or locks");
    EXPECT_EQ(prefs.autoLock(), "sleep");
}
