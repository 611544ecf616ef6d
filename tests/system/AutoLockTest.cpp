/*
 * Moves a still clock and a pretended idle time to see when AutoLock locks an open vault. Each
 * check advances the time, lets the service settle and then reads the engine's state.
 */
#include "system/AutoLock.h"
#include "support/World.h"

using namespace zelk;

namespace {

struct AutoLocking : WorldTest {
    AutoLocking()
    {
        openVault();
        autoLock.start();
        platform.session().idle = 10min;
    }

    bool lockedAfter(Duration span)
    {
        clock.advance(span);
        service.settle();
        return engine.state() == EngineState::locked;
    }

    AutoLock autoLock;
};

}  // namespace

TEST_F(AutoLocking, SleepLocksOnlyUnderTheSleepRule)
{
    // Ten idle minutes are short of 15, and a rule that makes no sense locks nothing.
    for (const char* rule : {"never", "15", "nonsense"}) {
        prefs.autoLock = rule;
        platform.session().onSleep();
        EXPECT_FALSE(lockedAfter(1min)) << rule;
    }
    prefs.autoLock = "sleep";
    EXPECT_FALSE(lockedAfter(1min));
    platform.session().onSleep();
    EXPECT_TRUE(lockedAfter(0s));
}

TEST_F(AutoLocking, TimeAwayCountsFromTheLastInputOrTheLastAgent)
{
    prefs.autoLock = "5";
    service.announce("activity", {{"op", "fill"}, {"ts", "2026-06-17T11:58:00Z"}});
    // Reported later but dated earlier, so it must not displace 11:58.
    service.announce("activity", {{"op", "fill"}, {"ts", "2026-06-17T09:00:00Z"}});
    service.settle();
    // Ten idle minutes alone would be enough to lock; the agent's use holds the vault open.
    EXPECT_FALSE(lockedAfter(150s));
    platform.session().idle = 299s;
    EXPECT_FALSE(lockedAfter(30s));
    // The limit is inclusive: 299 seconds away keep the vault open, 300 lock it.
    platform.session().idle = 300s;
    EXPECT_TRUE(lockedAfter(30s));
}
