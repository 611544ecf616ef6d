/*
 * Tests how activity records become the feed: neighbours are joined into batches, filtered,
 * divided into days and described by labelled facts. Nearly all of it works on plain lists built
 * by record(), which lays changes over one standard record so that a test names just what differs.
 * The test of days is the exception, as it fills the engine's own activity, which ActivityFeed
 * reads.
 */
#include "features/activity/ActivityDetails.h"
#include "features/activity/ActivityFeed.h"
#include "features/activity/ActivityRow.h"
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

using Feed = WorldTest;

// A null among the changes replaces the standard value and so stands for a missing field. The
// result is dereferenced unchecked, so the changes must leave a record that can be decoded.
Activity record(const QJsonObject& changes = {})
{
    QJsonObject json = R"({"op": "code", "agent": "claude", "entry": "GitHub", "ok": true})"_json;
    for (const QString& key : changes.keys())
        json[key] = changes[key];
    return *Activity::decode(json);
}

}  // namespace

TEST_F(Feed, OnlyNeighboursThatSayTheSameShareARow)
{
    // The three differ in the case of the entry and in their time, neither of which separates
    // them.
    const QList<Activity> run{record(), record({{"entry", "github"}}), record({{"ts", "2026-06-17T01:00:00Z"}})};
    EXPECT_THAT(ActivityBatch::of(run), ElementsAre(ActivityBatch{run}));
    // A newer record joining at the front leaves the batch's id as it was, so a row that has been
    // opened can still be found by it.
    EXPECT_EQ(ActivityBatch::of(QList{record()} + run)[0].id(), ActivityBatch{run}.id());

    const QJsonObject differences = R"({"agent": "Claude", "via": "x", "op": "fill", "entry": null, "ok": false,
        "pending": true, "detail": "x", "command": "", "why": "x", "folder": "x", "unverified": true})"_json;
    // The changed record sits between two standard ones, so each difference has to give three
    // batches by itself. "Claude" is among them: case matters for an agent, though not for an
    // entry, and an empty command differs from none.
    for (const QString& key : differences.keys())
        EXPECT_EQ(ActivityBatch::of({record(), record({{key, differences[key]}}), record()}).size(), 3)
            << qPrintable(key);
    // Records with sealed set to false stay apart even when they are equal in everything else.
    EXPECT_EQ(ActivityBatch::of({record({{"sealed", false}}), record({{"sealed", false}})}).size(), 2);
}

TEST_F(Feed, ARowForABatchThatHasJustGoneIsLeftEmpty)
{
    const QList<ActivityBatch> batches = ActivityBatch::of({record()});
    const auto openRows = std::make_shared<OpenRows>();
    const std::unique_ptr<QWidget> shown(ActivityRow(batches, batches.first().id(), openRows, false));
    EXPECT_TRUE(shown);
    // The id belongs to no batch, as happens when a batch disappears before its row is built. The
    // result is null, which the caller has to expect.
    EXPECT_FALSE(ActivityRow(batches, QUuid::createUuid(), openRows, false));
}

TEST_F(Feed, TheFilterKeepsWhatPassesEveryTest)
{
    using Outcome = ActivityFilter::Outcome;
    // The agent is compared with its case and the entry without. A record that is pending doesn't
    // count as refused although ok is false. The text is trimmed and ignores case, and it is
    // matched with wording made from the record, so "2fa code" finds the op "code" while the raw
    // name "fill_code" finds nothing.
    const std::tuple<ActivityFilter, QJsonObject, bool> cases[] = {
        {{.agent = "Claude"}, {}, false},
        {{.agent = "claude", .entry = "GITHUB"}, {}, true},
        {{.entry = "GitHub"}, {{"entry", QJsonValue()}}, false},
        {{.outcome = Outcome::through}, {{"ok", false}}, false},
        {{.outcome = Outcome::refused}, {{"ok", false}}, true},
        {{.outcome = Outcome::refused}, {{"ok", false}, {"pending", true}}, false},
        {{.text = " \t"}, {}, true},
        {{.text = " 2fa CODE "}, {}, true},
        {{.text = "fill_code"}, {{"op", "fill_code"}}, false},
        {{.text = "shop"}, {{"folder", "~/shop"}}, true},
    };
    for (const auto& [filter, changes, kept] : cases)
        EXPECT_EQ(filter.keeps(record(changes)), kept) << testing::PrintToString(changes) << qPrintable(filter.text);

    const QList<Activity> records{
        record({{"entry", "github"}}), record({{"agent", "Zed"}}), record({{"entry", "Slack"}})};
    // Agents are sorted by case, capitals first. Entries are sorted without it, and "github" and
    // "GitHub" count as one, shown in the spelling that comes first.
    EXPECT_THAT(ActivityFilter::agents(records), ElementsAre("Zed", "claude"));
    EXPECT_THAT(ActivityFilter::entries(records), ElementsAre("github", "Slack"));
}

TEST_F(Feed, DaysRunFromTheLatestAndSplitARunAtMidnight)
{
    // The times are out of order on purpose, as the days have to be sorted whatever the order of
    // the list. The first and the third are one second apart, but on either side of midnight.
    for (const char* time :
        {"2026-06-16T23:59:59Z", "2025-01-06T10:00:00Z", "2026-06-17T00:00:00Z", "2026-06-20T10:00:00Z"})
        engine.activity.update([&](auto& list) { list.append(record({{"ts", time}})); });
    const ActivityFeed feed;
    QStringList titles;
    for (const QDate day : feed.days())
        titles.append(ActivityFeed::title(day));
    EXPECT_THAT(titles, ElementsAre("Saturday, Jun 20", "Today", "Yesterday", "Monday, Jan 6"));
}

TEST_F(Feed, TheFactsFitTheBatch)
{
    const auto labels = [](const ActivityBatch& batch) {
        QStringList labels;
        for (const Fact& fact : factsOf(batch))
            labels.append(fact.label);
        return labels;
    };
    // What the user did personally, under the agent "you", gets no agent line.
    EXPECT_THAT(labels({{record({{"agent", "you"}})}}), ElementsAre("when", "result"));

    ActivityBatch batch{QList<Activity>(41, record({{"why", "to deploy"}, {"folder", "/p"}, {"unverified", true}}))};
    ASSERT_THAT(labels(batch), ElementsAre("reason", "last", "41 times", "agent", "folder", "result"));
    // The times are listed up to 40, so the last of the 41 is summed up as "and 1 more".
    EXPECT_EQ(factsOf(batch)[2].value.count("12:00"), 40);
    EXPECT_TRUE(factsOf(batch)[2].value.endsWith(", and 1 more"));
    EXPECT_EQ(factsOf(batch)[3].value, "claude, not verified: Auto and bypass didn't apply");
    // The last item is the oldest. Once it falls on the day before, a time alone would be
    // ambiguous, so the list starts with the date.
    batch.items.last().ts = Clock::now().addDays(-1);
    EXPECT_TRUE(factsOf(batch)[2].value.startsWith("Jun 17"));
}
