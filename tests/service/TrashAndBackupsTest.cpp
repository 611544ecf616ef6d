/*
 * Drives a service through deleting, purging and restoring, and through outside saves of its
 * vault, then compares the entries, trash and backups it lists. Time comes from a test clock that
 * stands at noon on 17 June 2026 until a test advances it, so expiry and backup times can be
 * checked to the second. A backup holds the vault as it was before the change that caused it, and
 * the newest is listed first, which is why restoring the first one steps back.
 */
#include "service/ServiceFixture.h"

#include <QSaveFile>

namespace zelk::service {
namespace {

using Trash = ServiceFixture;
using VaultBackups = ServiceFixture;

constexpr auto day = 24h;

TEST_F(Trash, HoldsAnEntryOutOfReachUntilItIsRestoredOrPurged)
{
    const QString mail = service->upsert({{"name", "Mail"}, {"password", "pw"}, {"otp", "MZXW6YTBOI"}});
    const QString bank = service->upsert({{"name", "Bank"}});
    const QString live = service->upsert({{"name", "Live"}});
    // Compared whole with the entry after its restore, so nothing shown here may change on the way
    // through the trash.
    const QJsonObject before = service->entry(mail);
    service->call("delete", {{"id", mail}});
    clock.advance(1min);
    service->call("delete", {{"id", bank}});
    restart();

    EXPECT_EQ(service->column("trash"), (QStringList{"Bank", "Mail"}));
    EXPECT_EQ(service->column("trash", "deleted"), (QStringList{"2026-06-17T12:01:00Z", "2026-06-17T12:00:00Z"}));
    // Mail is the one entry with an otp, so no code may be listed while it is in the trash.
    EXPECT_EQ(service->call("codes"), QJsonObject());
    EXPECT_EQ(service->refusal("secret", {{"id", mail}, {"field", "password"}}).code, "not_found");
    EXPECT_EQ(service->refusal("purge", {{"id", live}}).code, "not_found");

    service->call("restore", {{"id", mail}});
    EXPECT_EQ(service->entry(mail), before);
    service->call("delete", {{"id", mail}});
    service->call("purge", {{"id", bank}});
    EXPECT_EQ(service->column("trash"), QStringList{"Mail"});
    service->call("empty_trash");
    restart();
    EXPECT_EQ(service->column("trash"), QStringList());
    EXPECT_EQ(service->column("entries"), QStringList{"Live"});
}

TEST_F(Trash, LetsGoAfterThirtyDaysWhetherRunningOrNot)
{
    service->call("delete", {{"id", service->upsert({{"name", "First"}})}});
    clock.advance(day);
    service->call("delete", {{"id", service->upsert({{"name", "Second"}})}});
    service->takeEvents();

    // First was deleted a day before Second, so this stops one second short of its 30 days, and
    // the next second drops First alone.
    clock.advance(29 * day - 1s);
    EXPECT_EQ(service->takeEvents(), QStringList());
    clock.advance(1s);
    EXPECT_EQ(service->takeEvents(), QStringList{"changed"});
    EXPECT_EQ(service->column("trash"), QStringList{"Second"});

    service->call("lock");
    // Second reaches its 30 days while the vault is locked, so it has to be gone once unlocked.
    clock.advance(day);
    service->unlock();
    EXPECT_EQ(service->column("trash"), QStringList());
}

TEST_F(VaultBackups, StillHaveAnEntryThatWasMadeAndPurgedWithinTheHour)
{
    const QString id = service->upsert({{"name", "Brief"}});
    service->call("delete", {{"id", id}});
    // The clock hasn't moved since the entry was made, yet the newest backup must be from just
    // before this purge, with Brief in the trash.
    service->call("purge", {{"id", id}});

    service->call("restore_backup", {{"name", service->column("backups").first()}});
    EXPECT_EQ(service->column("trash"), QStringList{"Brief"});
}

TEST_F(VaultBackups, AreHourlyForTwoDaysThenDailyForTwoMonths)
{
    EXPECT_EQ(service->column("backups"), QStringList());
    // Its name doesn't have the form of the service's own backups, so it is neither listed nor
    // removed over the 69 days.
    const QString usersOwn = sandbox.write("backups/my copy.kdbx", "mine");
    const QString id = service->upsert({{"name", "Mail"}});
    const auto changeEvery = [&](Duration step, int times) {
        for (int time = 0; time < times; ++time) {
            clock.advance(step);
            service->upsert({{"id", id}});
        }
    };
    // 132 half-day steps reach noon on 22 August; the 144 half-hour steps after them cover three
    // days.
    changeEvery(12h, 2 * 66);
    changeEvery(30min, 2 * 72);  // until noon on 25 August

    QStringList expected;
    // Fifty hourly backups go back to 11:00 on 23 August. Older days keep their newest: 23:00 for
    // the 22nd, when the half-hourly changes had begun, and noon for the days before.
    for (int hours = 0; hours <= 49; ++hours)
        expected.append(Clock::now().addSecs(-3600 * hours).toString(Qt::ISODate));
    expected.append("2026-08-22T23:00:00Z");
    for (QDate date(2026, 8, 21); date >= QDate(2026, 6, 25); date = date.addDays(-1))
        expected.append(date.toString(Qt::ISODate) + "T12:00:00Z");
    EXPECT_EQ(service->column("backups", "at"), expected);
    EXPECT_EQ(contentsOf(usersOwn), "mine");
}

TEST_F(VaultBackups, HoldWhatAnotherApplicationDeletedAndAreBoundedUnderSteadyContention)
{
    kdbx::Key key(recoveryKey);
    /// Another application's save, of the file as it is now or of one read earlier, with its own change.
    const auto saveAsAnother = [&](const std::function<void(kdbx::Database&)>& change, QByteArray file = {}) {
        kdbx::Database database = kdbx::Database::open(file.isEmpty() ? contentsOf(vaultPath()) : file, key);
        change(database);
        QSaveFile saving(vaultPath());
        ASSERT_TRUE(saving.open(QFile::WriteOnly) && saving.write(database.save(key)) && saving.commit());
    };
    const auto erase = [&](const QString& name) {
        // Copies the name, as the returned function outlives this call.
        return [=](kdbx::Database& database) {
            for (const kdbx::Record& record : database.records()) {
                if (record.string("Title") == name)
                    database.erase({record});
            }
        };
    };
    const auto heldIn = [&](const QString& backup) {
        const kdbx::Database database = kdbx::Database::open(contentsOf(sandbox.path("backups/" + backup)), key);
        QStringList names;
        for (const kdbx::Record& record : database.records())
            names.append(record.string("Title"));
        return names;
    };
    // Within one second, each deletion that zelk takes in has its own backup first.
    for (const QString& name : {"First", "Second"}) {
        service->upsert({{"name", name}});
        saveAsAnother(erase(name));
        EXPECT_FALSE(service->column("entries").contains(name));
        EXPECT_TRUE(heldIn(service->column("backups").value(0)).contains(name)) << qPrintable(name);
    }

    // An application that keeps saving what it read before zelk's changes: of each hour, the newest few backups stay.
    QByteArray stale = contentsOf(vaultPath());
    for (int round = 0; round < 120; ++round) {
        clock.advance(1min);
        service->upsert({{"name", QString("Mine %1").arg(round)}});
        // Each round puts back a file without any of the Mine entries, so they stay only if the
        // service merges its own state in again.
        saveAsAnother([](kdbx::Database&) {}, stale);
        EXPECT_EQ(service->column("entries").size(), round + 1);
    }
    QHash<qint64, int> merges;
    for (const QString& name : service->column("backups")) {
        // In a name such as vault-2026-06-17T12-00-00Z, the 13 characters from index 6 are the
        // date and hour. The rounds run from 12:01 to 14:00 and so touch three hours.
        if (name.contains("before-merge"))
            ++merges[QDateTime::fromString(name.mid(6, 13), "yyyy-MM-ddTHH").toSecsSinceEpoch()];
    }
    EXPECT_EQ(merges.size(), 3);
    for (const int count : merges)
        EXPECT_LE(count, 3);
    EXPECT_TRUE(heldIn(service->column("backups").value(0)).contains("Mine 119"));
}

TEST_F(VaultBackups, ARestoreCanBeUndoneAndKeepsTheLog)
{
    const QString id = service->upsert({{"name", "Old"}});
    clock.advance(1h);
    service->upsert({{"id", id}, {"name", "New"}, {"quiet", true}});
    service->takeEvents();

    service->call("restore_backup", {{"name", service->column("backups").first()}});
    EXPECT_EQ(service->takeEvents(), QStringList{"changed"});
    restart();
    EXPECT_EQ(service->column("entries"), QStringList{"Old"});
    // The restored backup is older than the notify_off that quiet logged, so the log has to be
    // carried over from the state before the restore.
    EXPECT_EQ(service->column("log", "op"), QStringList{"notify_off"});

    const QString wayBack = service->column("backups").first();
    EXPECT_TRUE(wayBack.contains("before-restore"));
    service->call("restore_backup", {{"name", wayBack}});
    EXPECT_EQ(service->column("entries"), QStringList{"New"});
}

TEST_F(VaultBackups, OnlyASoundBackupInTheFolderIsRestored)
{
    service->upsert({{"name", "Mail"}});
    const QString sound = service->column("backups").first();
    // Puts an intact copy beside the backups folder, so the first two names below are refused for
    // their place and not for their contents.
    const QString outside = sandbox.write(sound, contentsOf(sandbox.path("backups/" + sound)));
    const QString torn = "vault-2026-06-16T12-00-00Z.kdbx";
    sandbox.write("backups/" + torn, contentsOf(outside).chopped(50));
    const auto before = files();

    for (const QString& name : QStringList{"../" + sound, outside, "../vault.kdbx", "", torn})
        EXPECT_EQ(service->refusal("restore_backup", {{"name", name}}).code, name == torn ? "damaged" : "not_found");
    EXPECT_EQ(files(), before);
    EXPECT_EQ(service->column("entries"), QStringList{"Mail"});
}

}  // namespace
}  // namespace zelk::service
