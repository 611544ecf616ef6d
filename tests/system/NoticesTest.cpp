/*
 * Feeds events to Notices, reads what a fake notification center shows, then presses buttons there
 * and follows where they lead. A press ends in a call to the scripted service or in one of two
 * callbacks, which note in `opened` what they were asked to open. Calls need settle() before their
 * arguments can be checked.
 */
#include "system/Notices.h"
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Noticing : WorldTest {
    Noticing()
    {
        notices.setUp(
            {.activity = [this] { opened << "activity"; }, .settings = [this](const QString& tab) { opened << tab; }});
    }

    // The thread and the entry's id stay the same, so each use made here goes under the key t|1
    // and can merge with the one before.
    void use(const QString& how, const QJsonArray& whats)
    {
        notices.used(QJsonObject{
            {"thread", "t"}, {"entry", "E"}, {"entry_id", "1"}, {"agent", "A"}, {"how", how}, {"what", whats}});
    }

    FakeNotificationCenter& center = platform.notifications();
    Notices notices;
    QStringList opened;
};

}  // namespace

TEST_F(Noticing, AUseIsPutIntoWords)
{
    // "who" wins over "agent", and with neither the title says "an agent". The place moves with
    // the verb: "on" for filled, "into" for typed, and inside the title for handed.
    const std::tuple<QJsonObject, const char*, const char*> cases[] = {
        {{}, "an agent used an entry", ""},
        {R"({"who": "W", "agent": "A", "entry": "E", "how": "filled", "place": "a.com", "folder": "/p"})"_json,
            "W filled E", "on a.com, in /p"},
        {R"({"entry": "E", "how": "filled", "what": ["2FA code"], "bypass": true})"_json,
            "an agent filled E’s 2FA code", "bypass"},
        {R"({"entry": "E", "how": "typed", "what": ["password"], "place": "App", "bypass": true})"_json,
            "an agent typed E’s password", "into App (bypass)"},
        {R"({"entry": "E", "how": "handed", "what": ["key"], "place": "curl"})"_json, "an agent handed E’s key to curl",
            ""},
        {R"({"how": "ran", "place": "ls"})"_json, "an agent ran a command as root", "ls"},
    };
    for (const auto& [event, title, body] : cases) {
        // A minute apart, so that no case merges with the one before.
        clock.advance(1min);
        notices.used(event);
        EXPECT_EQ(center.posted.last().title, title);
        EXPECT_EQ(center.posted.last().body, body);
    }
}

TEST_F(Noticing, EachRepeatWithinAMinuteMergesAndRestartsTheMinute)
{
    use("filled", {"username"});
    clock.advance(50s);
    // Two different verbs become "used", and the repeated username is listed once.
    use("typed", {"password", "username"});
    EXPECT_EQ(center.shown["t|1"].title, "A used E (username, password)");
    // The next use comes 100 seconds after the first but only 50 after the second, so it still
    // merges.
    clock.advance(50s);
    use("got", {"2FA code"});
    EXPECT_EQ(center.shown["t|1"].title, "A signed in to E (username, password, 2FA code)");
    // A full minute is enough to end the merging: the title starts over with the next use alone.
    clock.advance(60s);
    use("got", {"2FA code"});
    EXPECT_EQ(center.shown["t|1"].title, "A got E’s 2FA code");
    EXPECT_EQ(center.shown.size(), 1);
}

TEST_F(Noticing, TheButtonsOfAUseReachTheService)
{
    openVault();
    for (const char* action : {"quiet", "stop", "default"}) {
        use("got", {});
        center.act("t|1", action);
    }
    // Without an id the key takes the entry's name, and the empty thread leaves "|no id". Quieting
    // then calls nothing, so a single upsert is expected below; stopping still works and passes
    // the folder along.
    for (const char* action : {"quiet", "stop"}) {
        notices.used(R"({"entry": "no id", "folder": "/p"})"_json);
        center.act("|no id", action);
    }
    service.settle();
    EXPECT_THAT(service.argsOf("upsert"), ElementsAre(R"({"patch": {"id": "1", "quiet": true}})"_json));
    EXPECT_THAT(service.argsOf("cut_off"),
        ElementsAre(
            R"({"thread": "t", "who": "A"})"_json, R"({"thread": "", "who": "an agent", "folder": "/p"})"_json));
    EXPECT_THAT(opened, ElementsAre("activity"));
}

TEST_F(Noticing, AsksAndRemoteNoticesLeadToTheirAnswers)
{
    openVault();
    // An ask without an id and a remote notice of another kind are both dropped.
    notices.ask(Json());
    notices.remote(R"({"kind": "other"})"_json);
    EXPECT_TRUE(center.posted.isEmpty());

    notices.ask(R"({"ask": "7"})"_json);
    center.act("ask-7");
    service.settle();
    EXPECT_THAT(service.argsOf("ask_here"), ElementsAre(R"({"ask": "7"})"_json));
    notices.ask(R"({"ask": "7"})"_json);
    notices.askDone("7");
    EXPECT_TRUE(center.shown.isEmpty());

    sandbox.setEnv("ZELK_HOME", sandbox.path());
    notices.remote(R"({"kind": "locked"})"_json);
    notices.remote(R"({"kind": "locked"})"_json);
    // Two equal remote notices stand side by side instead of replacing each other, so the id to
    // press is taken from what was posted.
    EXPECT_EQ(center.shown.size(), 2);
    EXPECT_EQ(center.posted.last().subtitle, "test copy");
    center.act(center.posted.last().id);
    EXPECT_THAT(opened, ElementsAre("remote"));
}
