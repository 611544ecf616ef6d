// Two copies of one vault that parted, made one again.
#include "service/kdbx/Database.h"
#include "service/kdbx/History.h"
#include "support/FakeClock.h"
#include "support/Printing.h"

#include <gmock/gmock.h>

namespace zelk::service::kdbx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Parts two copies of a small vault, merges ours into theirs with Database::merge, and checks
// which entries, trash, passwords and earlier versions come out. copy makes an independent second
// vault, and setPassword edits one. find looks among the live entries first, then in the trash,
// and gives nothing if neither has the title. The Record it gives is a view into the database:
// setting a string on it changes the vault. The clock stands still unless a test moves it, so
// edits may fall in one second.
std::optional<Record> find(const Database& database, const QString& title)
{
    for (const Record& record : database.records()) {
        if (record.string("Title") == title)
            return record;
    }
    for (const Database::Recycled& recycled : database.recycled()) {
        if (recycled.record.string("Title") == title)
            return recycled.record;
    }
    return std::nullopt;
}

// Keeps the order of the database, so a comparison also checks where a merge puts an entry.
QStringList titles(const std::vector<Record>& records)
{
    QStringList titles;
    for (const Record& record : records)
        titles.append(record.string("Title"));
    return titles;
}

QStringList binned(const Database& database)
{
    QStringList titles;
    for (const Database::Recycled& recycled : database.recycled())
        titles.append(recycled.record.string("Title"));
    return titles;
}

// Oldest first. The current password is not among them, and a version without one gives an empty
// string.
QStringList earlierPasswords(const Record& record)
{
    QStringList passwords;
    for (const pugi::xml_node version : History::versionsOf(record.node()))
        passwords.append(Record(version).string("Password"));
    return passwords;
}

class Merge : public testing::Test {
public:
    // Goes through the file's bytes, so the copy shares no node with the original and holds only
    // what saving and opening preserve.
    Database copy(Database& database) { return Database::open(database.save(key), key); }

    void setPassword(Database& database, const QString& title, const QString& password)
    {
        Record record = *find(database, title);
        // revise keeps what was there as an earlier version, but only for a real change: the same
        // password again adds none, although touch() is called either way.
        database.revise(record, [&] {
            record.setString("Password", password);
            record.touch();
        });
    }

    /// As another application would change it, with a clock of its own: keeping what was there as an earlier version.
    void setPasswordAt(Database& database, const QString& title, const QString& password, const QDateTime& time)
    {
        // The edit comes first because it sets a modification time of its own, which the next line
        // replaces.
        setPassword(database, title, password);
        setTime(find(database, title)->node().child("Times").child("LastModificationTime"), time);
    }

    // The file's times are whole seconds, so a step below one might not show.
    void later() { clock.advance(2s); }

    FakeClock clock;
    Key key{"key"};
};

TEST_F(Merge, TakesEachSidesLaterVersionAndLosesNeither)
{
    struct Case {
        const char* what;
        std::function<void(Merge&, Database& ours, Database& theirs)> part;
        // What merge has to answer: whether theirs got something from ours that it lacked. An
        // entry that only theirs has does not count.
        bool changed;
        QStringList kept;
        QStringList binned = {};
        QString password = "first";
        QStringList earlier = {};
        /// Theirs came from a copy that held all that ours holds.
        bool fromOurs = false;
    };
    const Case cases[] = {
        {"ours added one", [](Merge&, Database& ours, Database&) { ours.add().setString("Title", "Mine"); }, true,
            {"Shared", "Other", "Mine"}},
        {"theirs added one", [](Merge&, Database&, Database& theirs) { theirs.add().setString("Title", "Theirs"); },
            false, {"Shared", "Other", "Theirs"}},
        {"ours changed it last",
            [](Merge& test, Database& ours, Database& theirs) {
                // Theirs is two seconds older and loses, but is not dropped: it joins "first" in
                // the history.
                test.setPassword(theirs, "Shared", "theirs");
                test.later();
                test.setPassword(ours, "Shared", "ours");
            },
            true, {"Shared", "Other"}, {}, "ours", {"first", "theirs"}},
        {"theirs changed it last, without keeping ours",
            [](Merge& test, Database& ours, Database& theirs) {
                test.setPassword(ours, "Shared", "ours");
                test.later();
                // Sets the password without revise, so theirs has no earlier version. Both "first"
                // and "ours" have to come from the merge.
                Record record = *find(theirs, "Shared");
                record.setString("Password", "theirs");
                record.touch();
            },
            true, {"Shared", "Other"}, {}, "theirs", {"first", "ours"}},
        {"theirs changed it and kept what ours has",
            [](Merge& test, Database&, Database& theirs) { test.setPassword(theirs, "Shared", "theirs"); }, false,
            {"Shared", "Other"}, {}, "theirs", {"first"}},
        {"ours changed it twice within a second, theirs saw the first",
            [](Merge& test, Database& ours, Database& theirs) {
                // The clock does not move between this edit and the next, and "third" must still
                // count as later than the "second" that theirs copied.
                test.setPassword(ours, "Shared", "second");
                theirs = test.copy(ours);
                test.setPassword(ours, "Shared", "third");
            },
            true, {"Shared", "Other"}, {}, "third", {"first", "second"}},
        {"theirs lacks an earlier version that ours keeps",
            [](Merge& test, Database& ours, Database& theirs) {
                test.setPassword(ours, "Shared", "second");
                theirs = test.copy(ours);
                // The current versions are equal, and the merge still reports a change, since
                // "first" returns to the history.
                find(theirs, "Shared")->node().remove_child("History");
            },
            true, {"Shared", "Other"}, {}, "second", {"first"}},
        {"theirs changed it on top of ours, by a clock an hour behind",
            [](Merge& test, Database& ours, Database& theirs) {
                test.setPassword(ours, "Shared", "ours");
                theirs = test.copy(ours);
                // An hour behind the version in its own history. The history decides and not the
                // stamp, and theirs already has all that ours could give.
                test.setPasswordAt(theirs, "Shared", "theirs", Clock::now().addSecs(-3600));
            },
            false, {"Shared", "Other"}, {}, "theirs", {"first", "ours"}},
        {"ours changed it on top of theirs, made by a clock an hour ahead",
            [](Merge& test, Database& ours, Database& theirs) {
                test.setPasswordAt(theirs, "Shared", "theirs", Clock::now().addSecs(3600));
                ours = test.copy(theirs);
                // Brings the stamp back to the present, an hour before the version that ours was
                // built on, and ours must still win.
                test.setPasswordAt(ours, "Shared", "ours", Clock::now());
            },
            true, {"Shared", "Other"}, {}, "ours", {"first", "theirs"}},
        {"theirs deleted it for good",
            [](Merge&, Database&, Database& theirs) { theirs.erase({*find(theirs, "Other")}); }, false, {"Shared"}},
        {"theirs deleted it, and ours changed it after",
            [](Merge& test, Database& ours, Database& theirs) {
                // Counted from the base, this is second 2 and the edit below second 4. The edit is
                // later than the record of the deletion, so Other stays.
                theirs.erase({*find(theirs, "Other")});
                test.later();
                test.setPassword(ours, "Other", "kept");
            },
            true, {"Shared", "Other"}},
        {"theirs deleted it without a record, from what ours holds",
            [](Merge&, Database&, Database& theirs) {
                // Taken out of the XML by hand, so no record of the deletion is written. The last
                // value of the case, fromOurs, is what makes the absence a deletion; otherwise
                // Other would come back like an entry that ours added.
                const pugi::xml_node other = find(theirs, "Other")->node();
                other.parent().remove_child(other);
            },
            false, {"Shared"}, {}, "first", {}, true},
        {"ours deleted it for good", [](Merge&, Database& ours, Database&) { ours.erase({*find(ours, "Other")}); },
            true, {"Shared"}},
        {"ours put it in the trash",
            [](Merge& test, Database& ours, Database&) {
                test.later();
                ours.recycle(*find(ours, "Other"));
            },
            true, {"Shared"}, {"Other"}},
        {"ours put it in the trash within the second that it last moved",
            [](Merge&, Database& ours, Database&) {
                Record other = *find(ours, "Other");
                // child_value points into the document, so the text is copied before recycle can
                // change it. Put back afterwards, it leaves both copies with the same time of
                // moving, and the trash has to win the tie.
                const QByteArray moved = other.node().child("Times").child_value("LocationChanged");
                ours.recycle(other);
                other.node().child("Times").child("LocationChanged").text() = moved.constData();
            },
            true, {"Shared"}, {"Other"}},
        {"theirs put it in the trash without a new time",
            [](Merge& test, Database&, Database& theirs) {
                Record other = *find(theirs, "Other");
                const QByteArray moved = other.node().child("Times").child_value("LocationChanged");
                test.later();
                // The mirror of the case above: now theirs has it in the trash, and the live entry
                // in ours, with the same time of moving, must not bring it out.
                theirs.recycle(other);
                other.node().child("Times").child("LocationChanged").text() = moved.constData();
            },
            false, {"Shared"}, {"Other"}},
    };
    for (const Case& test : cases) {
        Database base = Database::create();
        base.add().setString("Title", "Shared");
        // Set without revise, so the base has no earlier versions, and those in a result come from
        // the case or the merge.
        find(base, "Shared")->setString("Password", "first");
        base.add().setString("Title", "Other");
        Database ours = copy(base);
        Database theirs = copy(base);
        // Puts the changes of a case two seconds after the base, so that a plain edit in either
        // copy is later than what both share.
        later();
        test.part(*this, ours, theirs);

        // Gives the same answer whatever merge asks about, so the case alone decides whether a
        // missing entry counts as deleted or as not yet known.
        const auto seen = [&](const QByteArray&, const std::optional<QDateTime>&) { return test.fromOurs; };
        const bool changed = theirs.merge(ours, seen);
        // Saved and opened again, so the checks see what a file would hold.
        theirs = copy(theirs);
        EXPECT_EQ(changed, test.changed) << test.what;
        EXPECT_EQ(titles(theirs.records()), test.kept) << test.what;
        EXPECT_EQ(binned(theirs), test.binned) << test.what;
        EXPECT_EQ(find(theirs, "Shared")->string("Password"), test.password) << test.what;
        EXPECT_EQ(earlierPasswords(*find(theirs, "Shared")), test.earlier) << test.what;
        // Merging again brings nothing new: what ours holds is all there.
        EXPECT_FALSE(theirs.merge(ours, seen)) << test.what;
    }
}

TEST_F(Merge, WhatOursDeletedForGoodIsDeletedInTheOtherCopyToo)
{
    Database ours = Database::create();
    ours.add().setString("Title", "Doomed");
    Database theirs = copy(ours);
    Database stale = copy(ours);
    ours.erase({*find(ours, "Doomed")});

    // The copy was made before the deletion, so only a record of it can take Doomed away here. As
    // find looks in the trash too, the entry must be gone and not just binned.
    EXPECT_TRUE(theirs.merge(ours));
    EXPECT_FALSE(find(theirs, "Doomed"));
    // The deletion travels on, to a copy that has never seen ours.
    EXPECT_TRUE(stale.merge(theirs));
    EXPECT_FALSE(find(stale, "Doomed"));
}

TEST_F(Merge, AnEditKeepsTheEarlierVersionsWithinTheFilesLimits)
{
    Database database = Database::create();
    Record record = database.add();
    record.setString("Title", "Mail");
    for (int edit = 1; edit <= 12; ++edit)
        setPassword(database, "Mail", QString::number(edit));
    // An edit that changes nothing leaves no version behind.
    setPassword(database, "Mail", "12");
    // Twelve edits push twelve versions, the empty one and "1" to "11". Ten are kept, and the
    // oldest go first.
    EXPECT_THAT(earlierPasswords(*find(database, "Mail")),
        ElementsAre("2", "3", "4", "5", "6", "7", "8", "9", "10", "11"));  // the first, empty, and "1" went

    database = copy(database);
    // Fetched after the copy, since the nodes of the replaced database are gone with it.
    pugi::xml_node meta = find(database, "Mail")->node().root().child("KeePassFile").child("Meta");
    // -1 lifts the limit on the number, so what the next edit drops is down to the size alone.
    meta.append_child("HistoryMaxItems").text() = "-1";
    meta.append_child("HistoryMaxSize").text() = "8";  // bytes, fewer than any version holds
    setPassword(database, "Mail", "13");
    // The limit applies to the whole history at the edit: the ten versions from before go, and so
    // does the "12" that it has just pushed.
    EXPECT_THAT(earlierPasswords(*find(database, "Mail")), IsEmpty());
    meta.child("HistoryMaxSize").text() = "-1";
    setPassword(database, "Mail", "14");
    setPassword(database, "Mail", "15");
    // Versions that were dropped do not return: the history begins anew with "13".
    EXPECT_THAT(earlierPasswords(*find(database, "Mail")), ElementsAre("13", "14"));
}

TEST_F(Merge, EachVersionOfAnEntryIsLaterThanThoseThatItKeeps)
{
    Database database = Database::create();
    database.add().setString("Title", "Mail");
    // Also the time of the entry made just before, as the clock does not move in this test.
    const QDateTime start = Clock::now();
    // Within one second, and on top of a version from a clock an hour ahead.
    setPassword(database, "Mail", "1");
    // Edits within one second are set a second apart: with the entry at 0, the first gets 1 and
    // this one 2. The edit after the hour-ahead version gets 3601, though the clock still says 0.
    setPassword(database, "Mail", "2");
    setPasswordAt(database, "Mail", "3", start.addSecs(3600));
    setPassword(database, "Mail", "4");
    setPassword(database, "Mail", "4");  // which makes no version
    const Record mail = *find(database, "Mail");
    QList<QDateTime> times;
    for (const pugi::xml_node version : History::versionsOf(mail.node()))
        times.append(*Record(version).modified());
    // The current version goes last, so the list runs from the oldest to the newest.
    times.append(*mail.modified());
    EXPECT_THAT(
        times, ElementsAre(start, start.addSecs(1), start.addSecs(2), start.addSecs(3600), start.addSecs(3601)));
}

TEST_F(Merge, EveryEntryAndGroupHasAllSevenTimes)
{
    Database database = Database::create();
    // As an earlier zelk wrote it.
    Record record = database.add();
    record.setString("Title", "Mail");
    // Leaves CreationTime, LastModificationTime and LocationChanged. The copy must have the other
    // four again, and in their places, since the names are compared in order.
    for (const char* missing : {"LastAccessTime", "ExpiryTime", "Expires", "UsageCount"})
        record.node().child("Times").remove_child(missing);
    database = copy(database);
    const pugi::xml_node root = find(database, "Mail")->node().root();
    std::vector<QStringList> times;
    // Would match the earlier versions of an entry too, but this one has none.
    for (const pugi::xpath_node& found : root.select_nodes("//Entry/Times | //Group/Times")) {
        QStringList names;
        for (const pugi::xml_node time : found.node().children())
            names.append(time.name());
        times.push_back(names);
    }
    const QStringList all = {"CreationTime", "LastModificationTime", "LastAccessTime", "ExpiryTime", "Expires",
        "UsageCount", "LocationChanged"};
    EXPECT_THAT(times, ElementsAre(all, all, all));  // the top group, its recycle bin, the entry
}

}  // namespace
}  // namespace zelk::service::kdbx
