/*
 * Checks what the engine keeps of the service's replies and events: entries, codes, trash,
 * activity and remote status. The tests script a reply or announce an event, let the service
 * settle so that everything under way is handled, and then read the engine's properties. Several
 * of them count the requests that were made, since reloading too often or too seldom would not
 * show in the data.
 */
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

// Entry "a" names no period and so gets the default of 30 seconds, while "b" has 60. Tests that
// count reloads rely on the shorter of the two.
const QJsonArray twoCodes =
    R"([{"id": "a", "name": "A", "totp": {}}, {"id": "b", "name": "B", "totp": {"period": 60}}])"_jsonArray;

struct Store : WorldTest {
    Store() { service.reply("codes", R"({"a": {"code": "111111"}, "b": {"code": "222222", "period": 60}})"_json); }

    /// How often the codes are asked for while so much time passes.
    qsizetype codeReloadsIn(Duration span)
    {
        // Settling first lets requests already under way arrive and be cleared, so that they don't
        // count towards the span.
        service.settle();
        service.calls.clear();
        clock.advance(span);
        service.settle();
        return service.argsOf("codes").size();
    }
};

}  // namespace

TEST_F(Store, AReplyOfTheWrongShapeChangesNothing)
{
    service.reply("trash", R"([{"id": "t", "name": "T", "deleted": "2026-06-01T00:00:00Z"}])"_jsonArray);
    openVault(twoCodes);
    // An object where a list belongs ends the refresh right there: codes and trash are not asked
    // for, and the two entries stay.
    service.reply("entries", QJsonObject());
    await(engine.refresh());
    EXPECT_THAT(service.ops(), ElementsAre("entries"));
    EXPECT_EQ(engine.entries().size(), 2);

    // Usable parts of a reply are still taken. The entry without an id is left out, code "a" is
    // updated although "b" is a number, and the failed trash request leaves the earlier trash in
    // place.
    service.fail("trash", "no");
    service.reply("codes", R"({"a": {"code": "333333"}, "b": 4})"_json);
    changeEntries(R"([{"id": "c", "name": "C"}, {"name": "no id"}])"_jsonArray);
    EXPECT_THAT(engine.entries(), ElementsAre(Entry{.id = "c", .name = "C"}));
    EXPECT_EQ(engine.codes()["a"], (Code{"111111", 30}));
    EXPECT_EQ(engine.trash().at(0).deleted->date(), QDate(2026, 6, 1));
}

TEST_F(Store, ABurstOfChangesEndsInTheLatestStateAfterTwoReloads)
{
    openVault();
    // The first reload has read the empty entries and now hangs at the trash. The thousand events
    // that come meanwhile add up to one more reload, which fetches the two entries: two requests
    // in all.
    service.hold("trash");
    service.announce("changed");
    service.settle();
    service.reply("entries", twoCodes);
    service.write(Wire::event("changed", {}).repeated(1000));
    service.settle();
    service.release("trash");
    service.settle();
    EXPECT_EQ(engine.entries().size(), 2);
    EXPECT_EQ(service.argsOf("entries").size(), 2);
}

TEST_F(Store, CodesAreRenewedOncePerPeriodWhileTheyCanBeSeen)
{
    // Shared with the handler, which belongs to the engine and can be called after the test's own
    // variables are gone.
    const auto windowOpen = std::make_shared<Property<bool>>();
    engine.handlers.hasOpenWindow = [windowOpen] { return (*windowOpen)(); };
    openVault(twoCodes);
    EXPECT_EQ(codeReloadsIn(1min), 0);
    engine.setPanelVisible(true);
    // Nothing happens for 29 seconds and the thirtieth brings one reload, because code "a" changes
    // every 30 seconds.
    EXPECT_EQ(codeReloadsIn(29s), 0);
    EXPECT_EQ(codeReloadsIn(1s), 1);
    EXPECT_EQ(codeReloadsIn(30s), 1);

    // The jump goes 3 seconds past a boundary. The reload still has to come, and just once, so it
    // must depend on the period having changed and not on a tick at the exact second.
    clock.jumpTo(Clock::now().addSecs(33));  // no tick lands on the boundary
    EXPECT_EQ(codeReloadsIn(2s), 1);

    engine.setPanelVisible(false);
    EXPECT_EQ(codeReloadsIn(1min), 0);
    *windowOpen = true;
    // Code "b" now comes without its digits, so the codes are asked for every second, 3 times in 3
    // seconds, instead of waiting for the next period.
    service.reply("codes", R"({"a": {"code": "111111"}, "b": {}})"_json);
    await(engine.refreshCodes());
    EXPECT_EQ(codeReloadsIn(3s), 3);  // one is missing

    await(engine.lock());
    EXPECT_EQ(codeReloadsIn(1min), 0);
}

TEST_F(Store, RepliesThatArriveAfterALockAreDropped)
{
    openVault(twoCodes);
    service.announce("activity", {{"op", "fill"}});
    service.hold("entries");
    service.hold("codes");
    // Neither task is awaited, as both have to be waiting for their held replies when the lock
    // completes. Storing those replies afterwards would put vault data back into a locked engine.
    engine.refresh();
    engine.refreshCodes();
    await(engine.lock());
    service.release("entries");
    service.release("codes");
    service.settle();

    EXPECT_EQ(engine.state().phase, EngineState::locked);
    EXPECT_TRUE(engine.entries().isEmpty());
    EXPECT_TRUE(engine.codes().isEmpty());
    // Unlike entries and codes, the activity survives a lock.
    EXPECT_EQ(engine.activity().size(), 1);
}

TEST_F(Store, ActivityIsCountedCappedAndMarkedLiveForTwelveSeconds)
{
    openVault();
    // A record without an op is dropped and not counted, as the total of 301 below confirms.
    service.announce("activity", {{"entry", "no op"}});
    service.announce("activity", {{"op", "fill"}, {"entry", "GitHub"}});
    service.settle();
    clock.advance(5s);
    service.announce("activity", {{"op", "code"}, {"entry", "github"}});
    service.settle();
    // By now 16 seconds have passed since the first record but 11 since the second. The two
    // spellings share one lower-case key, so the newer record has extended the time, which ends a
    // second later at 12.
    clock.advance(11s);
    EXPECT_THAT(engine.live().keys(), ElementsAre("github"));
    EXPECT_EQ(engine.live()["github"].op, "code");
    clock.advance(1s);
    EXPECT_TRUE(engine.live().isEmpty());

    service.write(Wire::event("activity", {{"op", "env"}}).repeated(299));
    service.settle();
    // 2 + 299 records make 301 unseen, but the list stops at 300. The newest come first, so the
    // oldest, "fill", has dropped off the end and "code" is now last.
    EXPECT_EQ(engine.unseen(), 301);
    EXPECT_EQ(engine.activity().size(), 300);
    EXPECT_EQ(engine.activity().last().op, "code");
}

TEST_F(Store, OtherEventsAreStoredOrPassedOn)
{
    openVault();
    QStringList passed;
    engine.handlers.used = [&](const Json& data) { passed << "used " + data.text("n", {}); };
    engine.handlers.ask = [&](const Json& data) { passed << "ask " + data.text("n", {}); };
    engine.handlers.remoteNotice = [&](const Json& data) { passed << "notice " + data.text("n", {}); };
    engine.handlers.askDone = [&](const QString& ask) { passed << "done " + ask; };
    // Each event carries just "n", so ask_done lacks the ask it refers to and is not passed on;
    // neither is the unknown event.
    for (const char* event : {"used", "ask", "remote_notice", "ask_done", "unknown"})
        service.announce(event, {{"n", "1"}});
    service.announce("ask_done", {{"ask", "2"}});
    service.announce("browser", R"({"browsers": ["Brave"]})"_json);
    service.announce("remote", R"({"status": {"on": true}})"_json);
    service.settle();
    EXPECT_THAT(passed, ElementsAre("used 1", "ask 1", "notice 1", "done 2"));
    EXPECT_THAT(engine.browsers(), ElementsAre("Brave"));
    EXPECT_EQ(engine.remote(), RemoteStatus{.on = true});

    service.announce("remote", {{"locked", true}});
    service.settle();
    // The new status replaces the old one as a whole: on is false again because this event doesn't
    // mention it.
    EXPECT_EQ(engine.remote(), RemoteStatus{.locked = true});
}

TEST_F(Store, OperationsPassFailuresOnOrTurnThemIntoNothing)
{
    openVault();
    // The id given as the argument wins over the one in the grant, and "granted" is not sent
    // along.
    await(engine.bypassOn("1", R"({"granted": true, "id": "other", "auth": "password"})"_json));
    EXPECT_THAT(service.argsOf("bypass_on"), ElementsAre(R"({"id": "1", "auth": "password"})"_json));
    // A number is no secret, so this reads as nothing rather than being turned into text.
    service.reply("secret", 1234);
    EXPECT_EQ(await(engine.secret("1", "password")), std::nullopt);
    EXPECT_EQ(await(engine.upsert({})), std::nullopt);
    service.reply("remote_set_pin", R"({"pin_set": true})"_json);
    await(engine.setRemotePIN("123456"));
    EXPECT_EQ(engine.remote(), RemoteStatus{.pinSet = true});

    // With the service gone, deleting and switching off throw, so the caller learns that nothing
    // was done. Reads come back empty, parseOTP returns the error as a value, and loadRemote keeps
    // the status it had.
    killService();
    EXPECT_THROW(await(engine.deleteEntry("1")), ZelkError);
    EXPECT_THROW(await(engine.remoteOff()), ZelkError);
    EXPECT_EQ(await(engine.secret("1", "password")), std::nullopt);
    EXPECT_TRUE(await(engine.backups()).isEmpty());
    EXPECT_EQ(std::get<ZelkError>(await(engine.parseOTP("x"))).code, "gone");
    await(engine.loadRemote());
    EXPECT_EQ(engine.remote(), RemoteStatus{.pinSet = true});
}
