/*
 * Checks the trash page and the section for backups against a scripted service. A test lays down
 * the reply or the failure first, acts on the page, answers the alert, and lets the service settle
 * before it reads which operations were sent and what the page shows. The order matters: a reply
 * for a reload has to be in place before the click that causes it.
 */
#include "core/Dates.h"
#include "core/Environment.h"
#include "features/vault/Sample.h"
#include "features/vault/trash/BackupsSection.h"
#include "features/vault/trash/TrashView.h"
#include "kit/controls/Form.h"

using namespace zelk;
using testing::Contains;
using testing::ElementsAre;

namespace {

struct TrashTest : VaultTest {
    // Entries are dropped from the end, so 1 leaves Forge and 2 leaves Forge and Savings. A count
    // above the sample's size keeps them all.
    Ui show(qsizetype count)
    {
        QJsonArray trashed = sampleEntries();
        while (trashed.size() > count)
            trashed.removeLast();
        service.reply("trash", trashed);
        openVault();
        return Ui::show(TrashView(), QSize(700, 600));
    }
};

TEST_F(TrashTest, SaysWhenAnEntryGoesInWholeDays)
{
    // The numbers fit a stay of 30 days, with the rest rounded down. After 3 days and 1 hour, 26
    // days and 23 hours remain, which reads as 26. After 28 days and 5 hours it is 1, "tomorrow",
    // and after 29 days and 5 hours it is 0, "today". An overdue entry, at 40 days, also says
    // today and not a negative number.
    const std::pair<std::chrono::seconds, const char*> cases[] = {
        {10s, ", goes in 29 days"},
        {24h * 3 + 1h, "deleted 3 days ago, goes in 26 days"},
        {24h * 28 + 5h, ", goes tomorrow"},
        {24h * 29 + 5h, ", goes today"},
        {24h * 40, ", goes today"},
    };
    for (const auto& [age, ending] : cases)
        EXPECT_THAT(deletionLine({{}, Clock::now().addSecs(-age.count())}).toStdString(), testing::EndsWith(ending));
    // Without a time of deletion there is nothing to count from, so both the age and the deadline
    // are left out.
    EXPECT_EQ(deletionLine({}), "deleted");
}

TEST_F(TrashTest, AFailedRestoreIsShownUntilOneSucceedsAndBothReload)
{
    const Ui page = show(2);
    service.fail("restore", "the disk is full");
    // The index counts from zero, so 1 is the second row, Savings, whose id is "bank".
    EXPECT_EQ(page.find("Restore", 1), page.find("Restore Savings"));
    EXPECT_TRUE(page.has("Delete Savings for good now"));
    page.click("Restore", 1);
    service.settle();
    EXPECT_TRUE(page.shows("the disk is full"));
    EXPECT_EQ(service.argsOf("restore"), (QList{QJsonObject{{"id", "bank"}}}));
    // The list is asked for again even though the restore failed.
    EXPECT_THAT(service.ops(), Contains("trash"));

    service.reply("restore", {});
    service.reply("trash", QJsonArray{sampleEntries().first()});
    page.click("Restore", 1);
    service.settle();
    EXPECT_TRUE(page.shows("1 deleted"));
    EXPECT_FALSE(page.shows("the disk is full") || page.shows("Savings"));
}

TEST_F(TrashTest, DeletingForGoodAsksFirst)
{
    const Ui page = show(1);
    page.click("delete it for good now");
    EXPECT_THAT(Ui::answerAlert("Cancel"), Contains("Delete Forge for good?"));
    page.click("Empty Trash…");
    // The answer returns the texts of the alert, and the filter must leave exactly one that names
    // the count, in the singular for one entry.
    EXPECT_THAT(Ui::answerAlert("Cancel").filter("1 entry leaves the vault now."), testing::SizeIs(1));
    // Settling first gives a request sent in spite of Cancel the time to be recorded, so the empty
    // list means something.
    service.settle();
    EXPECT_THAT(service.ops(), ElementsAre());

    page.click("delete it for good now");
    Ui::answerAlert("Delete");
    service.settle();
    EXPECT_EQ(service.argsOf("purge"), (QList{QJsonObject{{"id", "git"}}}));

    // The emptied list has to be scripted before the click, as the reload after emptying reads it.
    service.reply("trash", QJsonArray());
    page.click("Empty Trash…");
    Ui::answerAlert("Empty Trash");
    service.settle();
    EXPECT_THAT(service.ops(), Contains("empty_trash"));
    EXPECT_TRUE(page.shows("nothing here"));
    EXPECT_FALSE(page.has("Empty Trash…"));
}

struct BackupsTest : VaultTest {
    BackupsTest() { openVault(); }

    // A size of 0 stands for the backup made before a restore and gets that kind of name. The
    // others are named after their size, so a test can tell from the name in a request which row
    // was used.
    void keep(const QList<qint64>& sizes)
    {
        QJsonArray backups;
        for (const qint64 size : sizes) {
            const QString name = size == 0 ? QString("x-before-restore") : QString::number(size);
            backups.append(QJsonObject{{"name", name}, {"at", Dates::iso(Clock::now())}, {"size", size}});
        }
        service.reply("backups", backups);
    }

    Ui show()
    {
        Ui page = Ui::show(groupedForm(BackupsSection()), QSize(560, 640));
        service.settle();
        return page;
    }
};

TEST_F(BackupsTest, ListsEightAndLeadsToTheRest)
{
    EXPECT_TRUE(show().shows("none yet"));

    // Units go in thousands: 12'300 reads "12 KB", and 999'900 rounds up to "1 MB" instead of
    // "1000 KB". The 0 shows by its name.
    QList<qint64> sizes{0, 512, 12'300, 999'900, 1'240'000, 5, 6, 7};
    keep(sizes);
    EXPECT_THAT(show().texts(),
        testing::IsSupersetOf(QStringList{"the vault before a restore", "512 bytes", "12 KB", "1 MB", "1.2 MB"}));
    EXPECT_FALSE(show().shows("Show All"));

    // Eight rows still fit without the button. The ninth, of 8 bytes, is left out of the list but
    // counted in the button's title.
    keep(sizes << 8);
    const Ui page = show();
    EXPECT_FALSE(page.shows("8 bytes"));
    page.click("Show All 9 in Finder");
    EXPECT_THAT(platform.workspace().revealed, ElementsAre(Environment::supportDir() + "/backups"));
}

TEST_F(BackupsTest, RestoringAsksFirstAndReloadsEvenWhenItFails)
{
    keep({1, 2});
    const Ui page = show();
    // Clears what loading the page sent, so the exact list of operations below starts here. A
    // request sent after Cancel would show up in it.
    service.calls.clear();
    // Each says which backup it restores, as its row shows.
    EXPECT_TRUE(page.help("Restore…", 1).startsWith("the backup of "));
    EXPECT_TRUE(page.help("Restore…", 1).endsWith(", 2 bytes"));
    EXPECT_NE(page.help("Restore…", 0), page.help("Restore…", 1));
    page.click("Restore…", 1);
    Ui::answerAlert("Cancel");

    service.fail("restore_backup", "that backup has another key");
    // This changes only the next reply. The page still shows the rows 1 and 2, so index 1 is the
    // backup named "2", while the row for the vault before a restore can appear only through a
    // reload.
    keep({0, 1, 2});
    page.click("Restore…", 1);
    Ui::answerAlert("Restore");
    service.settle();
    // The order is part of the check: the lists are read again after the restore was tried, even
    // when it failed.
    EXPECT_THAT(service.ops(), ElementsAre("restore_backup", "entries", "codes", "trash", "backups"));
    EXPECT_EQ(service.argsOf("restore_backup"), (QList{QJsonObject{{"name", "2"}}}));
    EXPECT_TRUE(page.shows("that backup has another key"));
    EXPECT_TRUE(page.shows("the vault before a restore"));
}

}  // namespace
