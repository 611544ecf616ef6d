/*
 * Tests how the vault file is created, read, changed and merged while other applications save it,
 * the disk is full or the service is killed. The tests tamper with files in the sandbox, call the
 * service or the vault classes, and often restart to compare what was stored with what is served.
 * A renameat2 defined here stands in front of the system's and runs beforeSwap and afterSwap
 * around an exchange of two files, which places an outside save at an exact moment. A hook has to
 * be set before the call that saves, and is emptied when it runs.
 */
#include "service/ServiceFixture.h"
#include "support/Waiting.h"

#include <QSaveFile>
#include <QScopeGuard>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace zelk::service {
namespace {

/// Runs once, just before the next swap of two files: another application that saves in that very moment.
std::function<void()> beforeSwap;
/// Runs once, just after the next swap.
std::function<void()> afterSwap;

}  // namespace
}  // namespace zelk::service

// Being defined in the program itself, this is found before the C library's renameat2 when zelk's
// code calls it. The hooks run inside the save, on its thread, and as the function is noexcept, an
// exception from a hook would end the process.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    // RTLD_NEXT looks past this definition to the next one, the system's; finding this function
    // again would make it call itself without end.
    static const auto system = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
    if (flags & RENAME_EXCHANGE) {
        // Empties the hook before running it, so a swap made inside it can't run it again.
        if (const std::function<void()> save = std::exchange(zelk::service::beforeSwap, {}))
            save();
        const int result = system(fromFolder, from, toFolder, to, flags);
        if (const std::function<void()> save = std::exchange(zelk::service::afterSwap, {}))
            save();
        return result;
    }
    return system(fromFolder, from, toFolder, to, flags);
}

namespace zelk::service {
namespace {

// Splits an outside save into making its bytes and storing them, so a test can store them later,
// cut short or under another name. The bytes are built on the vault file as it is at that call,
// and lack whatever it lacks then.
class VaultFile : public ServiceFixture {
protected:
    /// What another application saves: the vault as it is now with one entry more.
    QByteArray theirSave(const QString& name)
    {
        kdbx::Key key(recoveryKey);
        kdbx::Database database = kdbx::Database::open(contentsOf(vaultPath()), key);
        Entry(database.add()).setName(name);
        return database.save(key);
    }

    /// Saves as KeePass applications do: a new file, renamed over the vault.
    void saveAsAnother(const QByteArray& file)
    {
        QSaveFile saving(vaultPath());
        ASSERT_TRUE(saving.open(QFile::WriteOnly) && saving.write(file) && saving.commit());
    }
};

TEST_F(VaultFile, IsCreatedOnceAndForItsOwnerAlone)
{
    service->upsert({{"name", "Mail"}});
    const auto before = files();
    // The mask keeps the owner, group and other bits and drops 0x0700, Qt's bits for the current
    // user. What is left must be 0x6000, read and write for the owner.
    for (const QString& path : before.keys())
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner) << qPrintable(path);

    EXPECT_EQ(service->unlock(), R"({"created": false})"_json);
    EXPECT_EQ(service->refusal("unlock", {{"password", "another"}, {"create", true}}).code, "unlock_failed");
    EXPECT_EQ(files(), before);

    QFile::remove(vaultPath());
    EXPECT_EQ(service->refusal("unlock", {{"password", recoveryKey}, {"create", false}}).code, "not_found");
    EXPECT_EQ(service->unlock(), R"({"created": true})"_json);
}

TEST_F(VaultFile, DamageAnywhereIsNeverTakenForAWrongKeyNorReplaced)
{
    const QByteArray sound = contentsOf(vaultPath());
    kdbx::Key key(recoveryKey);
    // Tries a flipped lowest bit in each byte, and the file cut off at each length from 0 up to
    // one byte short.
    for (qsizetype place = 0; place < sound.size(); ++place) {
        QByteArray flipped = sound;
        flipped[place] = char(flipped[place] ^ 1);
        for (const QByteArray& file : {flipped, sound.first(place)}) {
            EXPECT_THAT([&] { kdbx::Database::open(file, key); },
                testing::Throws<ZelkError>(testing::Field(&ZelkError::code, testing::AnyOf("damaged", "unsupported"))))
                << place;
        }
    }

    sandbox.write("vault.kdbx", "");
    EXPECT_EQ(service->refusal("unlock", {{"password", recoveryKey}, {"create", true}}).code, "damaged");
    EXPECT_EQ(contentsOf(vaultPath()), "");
}

TEST_F(VaultFile, AHeaderCannotAskForEndlessWork)
{
    using enum kdbx::Kdf::Algorithm;
    const kdbx::Bytes salt(32);
    constexpr uint64_t mebibyte = 1 << 20;
    // A case without a text must be taken. Argon2 is bounded by passes times memory: 256 passes
    // over 64 MiB are exactly 16 GiB and go through, 257 don't. UINT64_MAX passes over 4 GiB come
    // to about 2^66 GiB, more than 64 bits can count, and still have to be refused with the
    // amount.
    const std::pair<kdbx::Kdf, const char*> cases[] = {
        // What KeePass applications choose for a second of work, with room to spare.
        {{argon2d, salt, 256, 64 * mebibyte, 16}, nullptr},
        {{argon2id, salt, 2, 8 * mebibyte, 1}, nullptr},
        {{aes, salt, 500'000'000}, nullptr},
        {{argon2d, salt, 32'768, 8 * mebibyte, 1},
            "asks for a key derivation of 32,768 passes over 8 MiB, 256 GiB of Argon2 work, and zelk does up to 16 GiB"},
        {{argon2d, salt, 257, 64 * mebibyte, 16}, "257 passes over 64 MiB"},
        {{aes, salt, 500'000'001}, "500,000,001 rounds of AES, and zelk does up to 500,000,000"},
        {{aes, salt, UINT64_MAX}, "rounds of AES"},
        {{argon2d, salt, 1, 1ULL << 40, 1}, "can't use"},
        {{argon2d, salt, 1ULL << 40, mebibyte, 1}, "passes over 1 MiB"},
        {{argon2d, salt, UINT64_MAX, 4ULL << 30, 1}, "passes over 4 GiB, 73,786,976,294,838,206,464 GiB"},
        {{argon2id, salt, 1, 0, 0}, "can't use"},
    };
    for (const auto& [kdf, refusal] : cases) {
        try {
            EXPECT_EQ(kdbx::Kdf::read(kdf.write()), kdf);
            EXPECT_EQ(refusal, nullptr) << "taken: " << refusal;
        } catch (const ZelkError& error) {
            EXPECT_EQ(error.code, "unsupported");
            EXPECT_THAT(error.message.toStdString(), testing::HasSubstr(refusal ? refusal : "nothing")) << kdf.rounds;
        }
    }
}

TEST_F(VaultFile, AKeyThatAnotherApplicationMadeCostlierIsDerivedWhileAnswersGoOn)
{
    service->upsert({{"name", "Mail"}});
    service->takeEvents();
    // As KeePass applications save: under a new salt, here with settings that take some time.
    const auto saveAsAnother = [&](const QString& name) {
        kdbx::Key key(recoveryKey);
        kdbx::Database database = kdbx::Database::open(contentsOf(vaultPath()), key);
        Entry(database.add()).setName(name);
        // The saved bytes are opened once more as an envelope, so that the key derivation can be
        // replaced before sealing. 4 passes over 64 MiB are 256 MiB of work, far below the bound
        // of 16 GiB.
        kdbx::Envelope envelope = kdbx::Envelope::open(database.save(key), key);
        envelope.settings.kdf = {kdbx::Kdf::Algorithm::argon2d, kdbx::randomBytes(32), 4, 64 << 20, 2};
        QSaveFile file(vaultPath());
        ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(envelope.seal(key)) && file.commit());
    };

    saveAsAnother("Theirs");
    // While the new key is derived, answers come from what was read before, and Theirs shows up
    // with the changed event. The second call shows that answers still come after the first has
    // met the new file.
    EXPECT_EQ(service->column("entries"), QStringList{"Mail"});
    EXPECT_EQ(service->column("entries"), QStringList{"Mail"});
    EXPECT_TRUE(eventually([&] { return service->takeEvents().contains("changed"); }));
    EXPECT_EQ(service->column("entries"), (QStringList{"Mail", "Theirs"}));

    // A change waits for the derivation, and keeps what the other application saved.
    saveAsAnother("Theirs again");
    service->upsert({{"name", "Ours"}});
    restart();
    const QStringList all{"Mail", "Ours", "Theirs", "Theirs again"};
    EXPECT_EQ(service->column("entries"), all);

    // Past the bound nothing is derived, and the next change says why.
    const QByteArray file = contentsOf(vaultPath());
    kdbx::ByteReader reader(kdbx::viewOf(file));
    kdbx::Header header = kdbx::Header::read(reader);
    header.settings.kdf = {kdbx::Kdf::Algorithm::argon2d, kdbx::randomBytes(32), 32'768, 8 << 20, 1};
    // Puts the costlier header before a body that was sealed under the former settings. The
    // mismatch doesn't matter, as 32,768 passes over 8 MiB are 256 GiB and are refused first.
    sandbox.write(
        "vault.kdbx", QByteArrayView(header.write()).toByteArray() + file.right(qsizetype(reader.rest().size())));
    EXPECT_EQ(service->column("entries"), all);
    const ZelkError refusal = service->refusal("upsert", R"({"patch": {"name": "Bank"}})"_json);
    EXPECT_EQ(refusal.code, "unsupported");
    EXPECT_THAT(refusal.message.toStdString(), testing::HasSubstr("32,768 passes over 8 MiB"));
}

TEST_F(VaultFile, EveryVaultOperationFailsWhileLocked)
{
    const QString id = service->upsert({{"name", "Mail"}, {"password", "pw"}});
    // Holds the arguments for all the operations below at once, so that a missing one can't be the
    // reason for a refusal.
    const QJsonObject args{{"id", id}, {"field", "password"}, {"patch", QJsonObject{{"id", id}}}, {"text", "x"},
        {"name", service->column("backups").first()}};
    service->call("lock");
    EXPECT_EQ(service->refusal("unlock", {{"password", "wrong"}}).code, "unlock_failed");

    for (const char* op : {"entries", "trash", "codes", "log", "upsert", "secret", "bypass_on", "bypass_off", "delete",
             "restore", "purge", "empty_trash", "backups", "restore_backup", "import_parse", "import_save"})
        EXPECT_EQ(service->refusal(op, args).code, "locked") << op;
    service->unlock();
    EXPECT_EQ(service->secret(id, "password"), "pw");
}

TEST_F(VaultFile, AFullDiskFailsTheCallAndChangesNothing)
{
    const QString id = service->upsert({{"name", "Mail"}, {"password", "old"}});
    const QJsonObject args{{"id", id}, {"patch", QJsonObject{{"id", id}, {"password", "new"}, {"quiet", true}}},
        {"name", service->column("backups").first()}, {"waits", QJsonObject{{"save", 60}}}};
    // Moves into another hour, so that a backup is due as well, and none may be left behind by the
    // failed calls.
    clock.advance(2h);
    const auto state = [&] { return std::tuple(files(), service->call("entries"), service->call("log")); };
    const auto before = state();
    service->takeEvents();

    QStringList codes;
    {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Copies the limit before it is lowered and puts it back even if a call throws. Only the
        // soft limit changes, so raising it again needs no privilege.
        const QScopeGuard makeRoom([limit] { setrlimit(RLIMIT_FSIZE, &limit); });
        limit.rlim_cur = 50;
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error that the service can report.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        for (const char* op : {"upsert", "delete", "restore_backup", "set_waits"})
            codes.append(service->refusal(op, args).code);
    }
    EXPECT_EQ(codes, QStringList(4, "io"));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(service->takeEvents(), QStringList());

    service->upsert({{"name", "Later"}});
    restart();
    EXPECT_EQ(service->secret(id, "password"), "old");
}

TEST_F(VaultFile, AFileThatWentBadMeanwhileIsNotOverwrittenButCanBeRestored)
{
    service->upsert({{"name", "Mail"}});
    clock.advance(1h);
    service->upsert({{"name", "Bank"}});
    kdbx::Key otherKey("another");
    const std::pair<QByteArray, QString> cases[] = {
        {kdbx::Database::create().save(otherKey), "other_key"}, {"rubbish!", "damaged"}};
    for (const auto& [file, code] : cases) {
        sandbox.write("vault.kdbx", file);
        EXPECT_EQ(service->refusal("upsert", R"({"patch": {"name": "Shop"}})"_json).code, code);
        EXPECT_EQ(contentsOf(vaultPath()), file);
    }
    // The newest backup was made just before Bank was added, so Mail alone comes back.
    service->call("restore_backup", {{"name", service->column("backups").first()}});
    restart();
    EXPECT_EQ(service->column("entries"), QStringList{"Mail"});
}

TEST_F(VaultFile, AChangeIsMadeAgainOnWhatAnotherApplicationSavedMeanwhile)
{
    int theirs = 0;
    const auto saveAsAnother = [&] {
        kdbx::Key key(recoveryKey);
        kdbx::Database database = kdbx::Database::open(contentsOf(vaultPath()), key);
        Entry(database.add()).setName("Theirs " + QString::number(++theirs));
        QSaveFile file(vaultPath());
        ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(database.save(key)) && file.commit());
    };
    /// An edit during which the other application saves, as long as it runs fewer than that many times.
    const auto ours = [&](const QString& name, int interrupted) {
        // runs lives in the closure and counts how often change() has called the edit. With 4
        // interruptions the fifth run goes through; with 5, none of five does, and change() gives
        // up with a conflict. That makes nine outside saves, and each must still be in the vault.
        return [=, &saveAsAnother, runs = 0](kdbx::Database& database, Vault::Save&) mutable {
            if (runs++ < interrupted)
                saveAsAnother();
            Entry(database.add()).setName(name);
        };
    };
    Vault vault(sandbox.path());
    vault.unlock(recoveryKey, false);
    vault.change(ours("Ours", 4));
    EXPECT_THAT([&] { vault.change(ours("Lost", 5)); },
        testing::Throws<ZelkError>(testing::Field(&ZelkError::code, "conflict")));

    restart();
    QStringList expected{"Ours"};
    for (int save = 1; save <= theirs; ++save)
        expected.append("Theirs " + QString::number(save));
    EXPECT_EQ(service->column("entries"), expected);
}

TEST_F(VaultFile, ASaveOfAnotherThatLandsJustBeforeZelksIsHandedBackRatherThanLost)
{
    const QString path = sandbox.write("file", "first");
    {
        // exchange() is told which file was last seen at the path. It returns nothing if that is
        // the one it swapped out, and the contents of the displaced file if it was another.
        StagedFile ours(path, "ours");
        EXPECT_EQ(ours.exchange(identityOf(path)), std::nullopt);
    }
    EXPECT_EQ(contentsOf(path), "ours");

    const std::optional<FileIdentity> seen = identityOf(path);
    StagedFile ours(path, "ours again");
    QSaveFile theirs(path);  // after zelk's last look
    ASSERT_TRUE(theirs.open(QFile::WriteOnly) && theirs.write("theirs") && theirs.commit());
    EXPECT_EQ(ours.exchange(seen), "theirs");
    EXPECT_EQ(contentsOf(path), "ours again");
}

TEST_F(VaultFile, ASaveOfAnotherInTheVeryMomentOfZelksIsMergedInOrKeptAsABackup)
{
    service->upsert({{"name", "Old"}});
    // The other save is built on a file with Old alone, as Mine isn't in place yet. The swap then
    // pushes it out of the vault's path, and zelk has to merge it from there.
    beforeSwap = [&] { saveAsAnother(theirSave("Theirs")); };
    service->upsert({{"name", "Mine"}});
    // A hook is emptied when it runs, so this proves that a swap took place.
    EXPECT_FALSE(beforeSwap);
    const QStringList all{"Mine", "Old", "Theirs"};
    EXPECT_EQ(service->column("entries"), all);
    restart();
    EXPECT_EQ(service->column("entries"), all);

    // Half written, by an application that writes into the file.
    const QByteArray half = theirSave("Half").chopped(100);
    beforeSwap = [&] { saveAsAnother(half); };
    service->upsert({{"name", "Second"}});
    // Cut short, the save can't be merged, so its bytes are kept unchanged as the newest backup.
    EXPECT_EQ(contentsOf(sandbox.path("backups/" + service->column("backups").value(0))), half);
    restart();
    EXPECT_EQ(service->column("entries"), QStringList({"Mine", "Old", "Second", "Theirs"}));
}

TEST_F(VaultFile, ASaveSwappedOutWhileZelkWritesBackAMergeSurvivesAStopBeforeTheMergeGoesThrough)
{
    service->upsert({{"name", "Mine"}});
    // zelk writes back what the first save lacked; the second lands in that moment, and the third is being written
    // when zelk looks again.
    saveAsAnother(theirSave("First"));
    QByteArray third;
    beforeSwap = [&] { saveAsAnother(theirSave("Second")); };
    afterSwap = [&] {
        // Built on the merge that zelk has just swapped in, so it has First and Mine but not
        // Second, which that swap pushed out. Once Third is saved whole, the vault file lacks
        // Second, which then has to come from what zelk kept beside it.
        third = theirSave("Third");
        saveAsAnother(third.chopped(100));
    };
    EXPECT_EQ(service->column("entries"), QStringList({"First", "Mine", "Second"}));
    ASSERT_FALSE(afterSwap);
    saveAsAnother(third);
    restart();  // as a kill would, before the merge was written

    const QStringList all{"First", "Mine", "Second", "Third"};
    EXPECT_EQ(service->column("entries"), all);
    kdbx::Key key(recoveryKey);
    // Counts the records in the file itself, as the merge must be written after the restart and
    // not just served.
    EXPECT_EQ(kdbx::Database::open(contentsOf(vaultPath()), key).records().size(), all.size());
}

TEST_F(VaultFile, AChangeThatFailedToBeSavedDoesntComeBackAtTheNextStart)
{
    service->upsert({{"name", "Mine"}});
    // With the staged file gone, the exchange has nothing to swap in and fails. A start merges
    // what it finds staged, so the restart shows whether the failed change left a trace.
    beforeSwap = [&] { QFile::remove(sandbox.path(".zelk-staged")); };
    EXPECT_EQ(service->refusal("upsert", {{"patch", QJsonObject{{"name", "Failed"}}}}).code, "io");
    restart();
    EXPECT_EQ(service->column("entries"), QStringList{"Mine"});
}

TEST_F(VaultFile, WhatAKilledServiceLeftStagedIsMergedInOrKeptAsABackup)
{
    service->upsert({{"name", "Mine"}});
    const QString staged = sandbox.path(".zelk-staged");
    // Just after the swap, the other application's save lies where zelk's was staged.
    sandbox.write(".zelk-staged", theirSave("Theirs"));
    // Saving the wait times in between mustn't cost the vault save that still lies staged.
    service->call("set_waits", {{"waits", QJsonObject{{"save", 60}}}});
    restart();
    EXPECT_EQ(service->column("entries"), QStringList({"Mine", "Theirs"}));
    EXPECT_FALSE(QFile::exists(staged));

    sandbox.write(".zelk-staged", "half written");
    restart();
    EXPECT_EQ(contentsOf(sandbox.path("backups/" + service->column("backups").value(0))), "half written");
    EXPECT_FALSE(QFile::exists(staged));
    restart();
    EXPECT_EQ(service->column("entries"), QStringList({"Mine", "Theirs"}));

    // And the other saved again, from the file that lacked its first save, before zelk started.
    sandbox.write(".zelk-staged", theirSave("First"));
    saveAsAnother(theirSave("Second"));
    restart();
    EXPECT_EQ(service->column("entries"), QStringList({"First", "Mine", "Second", "Theirs"}));
    EXPECT_FALSE(QFile::exists(staged));
}

TEST_F(VaultFile, AStaleSaveJustBeforeAKillLosesNoneOfZelksChanges)
{
    service->upsert({{"name", "Old"}});
    const QByteArray stale = contentsOf(vaultPath());
    service->upsert({{"name", "Mine"}});
    // The vault file now has Old alone, and the next save adds Theirs to that. Mine is left only
    // in what zelk keeps for itself.
    sandbox.write("vault.kdbx", stale);
    saveAsAnother(theirSave("Theirs"));
    restart();  // before the service looked at the file

    EXPECT_EQ(service->column("entries"), QStringList({"Mine", "Old", "Theirs"}));
    kdbx::Key key(recoveryKey);
    EXPECT_EQ(kdbx::Database::open(contentsOf(vaultPath()), key).records().size(), 3u);
    EXPECT_EQ(QFile::permissions(sandbox.path(".zelk-saved.kdbx")) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(VaultFile, ALinkedVaultIsSavedWhereItLies)
{
    const QString elsewhere = sandbox.write("synced/mine.kdbx", contentsOf(vaultPath()));
    QFile::remove(vaultPath());
    QFile::link(elsewhere, vaultPath());

    service->upsert({{"name", "Mail"}});
    // A rename onto the link's own path would put a plain file in place of the link, so the save
    // has to go to its target.
    EXPECT_EQ(QFileInfo(vaultPath()).symLinkTarget(), elsewhere);
    restart();
    EXPECT_EQ(service->column("entries"), QStringList{"Mail"});

    // While its drive is away, no plain file takes its place, and no empty vault.
    QFile::remove(elsewhere);
    const ZelkError refusal = service->refusal("upsert", R"({"patch": {"name": "Bank"}})"_json);
    EXPECT_EQ(refusal.code, "io");
    EXPECT_THAT(refusal.message.toStdString(), testing::HasSubstr(elsewhere.toStdString()));
    EXPECT_EQ(QFileInfo(vaultPath()).symLinkTarget(), elsewhere);
    EXPECT_EQ(service->refusal("unlock", {{"password", recoveryKey}, {"create", true}}).code, "io");
    // exists() follows the link, so this says that nothing was created at the target, even with
    // create set.
    EXPECT_FALSE(QFile::exists(vaultPath()));
}

TEST_F(VaultFile, WhatIsNoRegularFileIsRefusedAtOnce)
{
    service->upsert({{"name", "Mail"}});
    for (const char* name : {"vault.kdbx", "waits.json"}) {
        QFile::remove(sandbox.path(name));
        // Opening a pipe to read normally blocks until someone opens it to write, so the kind of
        // file has to be found out without waiting.
        ASSERT_EQ(mkfifo(QFile::encodeName(sandbox.path(name)), 0600), 0);
    }
    // What was read last is still served, and nothing waits for a writer of the pipe.
    EXPECT_EQ(service->column("entries"), QStringList{"Mail"});
    for (const char* op : {"upsert", "waits", "set_waits"}) {
        const ZelkError refusal = service->refusal(op, R"({"patch": {"name": "Bank"}, "waits": {"save": 60}})"_json);
        EXPECT_EQ(refusal.code, "io") << op;
        EXPECT_THAT(refusal.message.toStdString(), testing::HasSubstr("isn't a regular file")) << op;
    }
    // A fresh service has read nothing that it could go on serving, and must refuse the pipe
    // rather than create a vault.
    service.emplace(sandbox.path());
    EXPECT_EQ(service->refusal("unlock", {{"password", recoveryKey}, {"create", true}}).code, "io");

    QFile::remove(vaultPath());
    QDir(sandbox.path()).mkdir("vault.kdbx");
    EXPECT_EQ(service->refusal("unlock", {{"password", recoveryKey}, {"create", true}}).code, "io");
}

}  // namespace
}  // namespace zelk::service
