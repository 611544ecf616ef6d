#include "model/Activity.h"
#include "model/ApprovalReason.h"
#include "model/Backup.h"
#include "model/Policy.h"
#include "model/RemoteStatus.h"
#include "model/Shelf.h"
#include "support/FakeClock.h"
#include "support/Printing.h"

#include <gmock/gmock.h>

using namespace zelk;

TEST(Entry, EveryKeyIsRead)
{
    const Entry entry = *Entry::decode(R"({
        "id": "1", "name": "GitHub", "kind": "card", "card": {"brand": "Visa", "last4": "4242", "expiry": "12/30"},
        "username": "ada", "sites": ["a.com"], "apps": ["b"], "folders": ["/c"], "agents": ["d"], "policy": "auto",
        "scripts": true, "quiet": true, "has_password": true, "totp": {"issuer": "i", "account": "a", "period": 60},
        "fields": ["f"], "library": true, "two_factor": "sms", "modified": "2026-01-02T03:04:05Z", "secret": true,
        "commands": ["ls"], "value": "v", "bypass": {"at": "2026-01-02T03:04:05Z", "until": "2026-01-02T04:04:05Z",
        "auth": "password", "statement": "s", "asked_by": "x", "reason": "r"}})"_json);
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_EQ(entry,
        (Entry{"1", "GitHub", "card", CardInfo{"Visa", "4242", "12/30"}, "ada", {"a.com"}, {"b"}, {"/c"}, {"d"}, "auto",
            true, true, true, TotpInfo{"i", "a", 60}, {"f"}, true, "sms", time,
            Bypass{time, time.addSecs(3600), "password", "s", "x", "r"}, true, {"ls"}, "v"}));
}

TEST(Entry, WhatIsMistypedTakesItsDefault)
{
    EXPECT_EQ(Entry::decode(R"({"id": "1", "name": "n", "kind": 3, "card": [], "sites": ["a.com", 1], "policy": null,
        "scripts": 1, "totp": [], "modified": "2026-01-02T03:04:05.5Z", "bypass": {"until": "2099-01-01T00:00:00Z"}})"_json),
        (Entry{.id = "1", .name = "n"}));
    for (const QJsonValue& period : R"([0, -5, "60", 1.5, null])"_jsonArray)
        EXPECT_EQ(TotpInfo::decode(QJsonObject{{"period", period}})->period, 30);
}

TEST(Records, OneWithoutItsRequiredKeyIsSkipped)
{
    const FakeClock clock;
    const QList<Json> objects =
        *Json::list(R"([{}, {"id": 1, "name": "backup"}, {"op": "fill"}, {"id": "device"}])"_jsonArray);
    EXPECT_TRUE(decodeAll<Entry>(objects).isEmpty());
    EXPECT_TRUE(decodeAll<Trashed>(objects).isEmpty());
    EXPECT_TRUE(decodeAll<Code>(objects).isEmpty());
    EXPECT_THAT(decodeAll<Backup>(objects), testing::ElementsAre(testing::Field(&Backup::name, "backup")));
    EXPECT_THAT(decodeAll<Activity>(objects), testing::ElementsAre(testing::Field(&Activity::ts, Clock::now())));
    EXPECT_THAT(decodeAll<RemoteDevice>(objects), testing::ElementsAre(RemoteDevice{"device", "a device"}));
    EXPECT_EQ(RemoteStatus::decode(R"({"devices": [{"id": "a"}, 2], "on": "yes"})"_json), RemoteStatus());
}

TEST(Entry, AccessFallsBackToThePolicyTheMomentABypassEnds)
{
    FakeClock clock;
    Entry entry{.policy = "never", .bypass = Bypass{.until = Clock::now().addSecs(1)}};
    EXPECT_EQ(entry.access(), "bypass");
    clock.advance(1s);
    EXPECT_EQ(entry.access(), "never");
    entry.bypass->until.reset();
    EXPECT_EQ(entry.access(), "bypass");
}

TEST(Shelf, EachEntrySitsWhereItBelongs)
{
    const std::pair<Entry, QStringList> cases[] = {
        {{.kind = "login", .totp = TotpInfo()}, {"logins", "codes"}},
        {{.kind = "login", .totp = TotpInfo(), .library = true}, {"codes"}},
        {{.kind = "Card"}, {"logins"}},
        {{.kind = "card"}, {"cards"}},
        {{.kind = "key"}, {"keys"}},
        {{.kind = "mac"}, {"keys"}},
        {{.kind = "note"}, {"notes"}},
        {{.kind = "value"}, {"remembered"}},
    };
    for (const auto& [entry, expected] : cases) {
        for (const Shelf shelf : allShelves)
            EXPECT_EQ(holds(shelf, entry), expected.contains(rawValue(shelf)))
                << qPrintable(entry.kind + rawValue(shelf));
    }
}

TEST(Policy, ChoicesAndSentencesFollowTheKind)
{
    EXPECT_EQ(Policy::options(Kind::card).first().policy, "ask");
    EXPECT_EQ(Policy::options(Kind::mac).first().policy, "auto");
    EXPECT_EQ(Policy::help("auto", Kind::card), Policy::help("ask", Kind::card));
    EXPECT_EQ(Policy::help("auto", Kind::key), "agents use it without asking, in scripts (zelk run)");
    EXPECT_EQ(Policy::help("", Kind::mac), "agents need your Touch ID for every sudo command, and you see the command");
}

TEST(Activity, TheVerbFollowsTheOutcome)
{
    const std::pair<Activity, const char*> cases[] = {
        {{.op = "fill", .ok = true}, "filled the login"},
        {{.op = "fill"}, "tried to fill the login"},
        {{.op = "fill", .ok = true, .pending = true}, "asked to fill the login"},
        {{.op = "sudo", .pending = true}, "is waiting for you"},
        {{.op = "declined"}, "said no"},
        {{.op = "Fill"}, "Fill"},
    };
    for (const auto& [activity, verb] : cases)
        EXPECT_EQ(activity.verb(), verb);
}

TEST(Activity, ACommandIsTakenOutOfTheDetail)
{
    const std::tuple<Activity, std::optional<QString>, const char*> cases[] = {
        {{.op = "sudo", .detail = "ran `echo `id`` here"}, "echo `id`", "ran the command here"},
        {{.op = "sudo", .detail = "ran `` here"}, std::nullopt, "ran `` here"},
        {{.op = "sudo", .detail = "a ` b"}, std::nullopt, "a ` b"},
        {{.op = "fill", .detail = "ran `ls`"}, std::nullopt, "ran `ls`"},
        {{.op = "fill", .detail = "ran `ls`", .command = "ls -la"}, "ls -la", "ran the command"},
    };
    for (const auto& [activity, command, beside] : cases) {
        EXPECT_EQ(activity.fullCommand(), command);
        EXPECT_EQ(activity.detailBesideCommand(), beside);
    }
}

TEST(ApprovalReason, NamesTheAgentTheActionAndTheEntry)
{
    const std::pair<QJsonObject, const char*> cases[] = {
        {{}, "let an agent use it for ?"},
        {R"({"agent": "A", "entry": "E\\1", "action": "copy its key and its code"})"_json,
            "let A copy E\\1’s key and E\\1’s code"},
        {R"({"entry": "E", "action": "read the limits of the plan"})"_json,
            "let an agent read the limits of the plan for E"},
        {R"({"prompt": "as given", "action": "copy its key"})"_json, "as given"},
    };
    for (const auto& [args, reason] : cases)
        EXPECT_EQ(approvalReason(args, "use it"), reason);
}
