/*
 * Counts how often a fake feed is asked and collects what Updates reports while the clock moves on
 * by hours.
 */
#include "system/Updates.h"
#include "support/World.h"

using namespace zelk;

namespace {

struct Updating : WorldTest {
    FakeUpdateFeed& feed = platform.updateFeed();
    QList<Updates::Finding> findings;
    std::function<void(const Updates::Finding&)> report = [this](const auto& finding) { findings.append(finding); };
};

}  // namespace

TEST_F(Updating, ABuildWithoutAFeedNeverChecks)
{
    // The feed isn't named here, so neither the request nor two days of waiting reaches it.
    Updates updates(report);
    updates.checkNow();
    clock.advance(48h);
    EXPECT_EQ(feed.checks, 0);
}

TEST_F(Updating, TheDailyCheckSpeaksOnlyOfANewerVersion)
{
    feed.named = true;
    // An added .0 makes no newer version: the daily check stays silent about it, while checkNow()
    // answers even then.
    feed.release = Release{.version = Updates::version() + ".0"};
    Updates updates(report);
    clock.advance(23h);
    EXPECT_EQ(feed.checks, 1);
    EXPECT_TRUE(findings.isEmpty());

    updates.checkNow();
    feed.release->version = "100.0";
    clock.advance(25h);
    ASSERT_EQ(findings.size(), 2);
    EXPECT_TRUE(std::holds_alternative<Updates::UpToDate>(findings[0]));
    EXPECT_EQ(std::get<Release>(findings[1]).version, "100.0");

    prefs.checksForUpdates = false;
    clock.advance(48h);
    // One daily check, one asked for and one more daily; the two days after switching off add
    // none.
    EXPECT_EQ(feed.checks, 3);
}
