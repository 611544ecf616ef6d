// The vault file against keepassxc-cli, in both directions.
#include "service/ServiceFixture.h"
#include "support/Waiting.h"

#include <QProcess>
#include <QThread>

namespace zelk::service {
namespace {

using testing::HasSubstr;

// Lets the service and other KeePass programs work on one vault file in turn, and checks what
// either side then reads from it. keePass and pyKeePass run a program to its end with the password
// on standard input, while tests that must act mid-session drive a Python process by hand.
// saveStale puts an older copy, with one more entry, in the vault's place. The service takes in a
// foreign save at the next call, or unasked. It runs on the fixture's clock and the others on the
// real one, so tests that weigh times first set the former.
class KeePass : public ServiceFixture {
protected:
    /// Runs a command on the vault, or on another file, and gives its output. `input` follows the vault's password.
    std::string keePass(
        const QString& command, const QStringList& arguments, const QString& input = {}, const QString& file = {})
    {
        // Its settings must not land in the vault's folder.
        const QTemporaryDir home;
        // Declared after `home`, so it is destroyed first and the folder outlives the program that
        // uses it.
        QProcess process;
        // Replaces the whole environment instead of adding to it, so no setting of whoever runs
        // the tests gets in. Titles like Mäil need the UTF-8 locale to pass through arguments and
        // output.
        process.setEnvironment({"HOME=" + home.path(), "LANG=C.UTF-8"});
        // The database comes between the command and its arguments: keePass("add", {"New"}) runs
        // add, --quiet, the vault's path, New.
        process.start(
            "keepassxc-cli", QStringList{command, "--quiet", file.isEmpty() ? vaultPath() : file} + arguments);
        // The first line unlocks the database and the second answers --password-prompt where that
        // is given. Closing the channel then gives a program that wants more an end of input
        // instead of a wait.
        process.write((recoveryKey + u'\n' + input + u'\n').toUtf8());
        process.closeWriteChannel();
        // The wait must come first, since the exit code holds only once the program has ended. An
        // ASSERT returns without a value and cannot stand in a function that gives a string, so
        // after a failure the test goes on with whatever output there is.
        EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
            << qPrintable(command) << ": " << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    }

    /// Another application's save of an older copy plus one entry, in the way of KeePassXC: a new file, renamed over
    /// the vault.
    void saveStale(const QString& stale, const QString& added)
    {
        keePass("add", {added}, {}, stale);
        // QFile::rename refuses to replace an existing file, so the vault has to go first. The
        // stale copy is moved, not copied: a test that needs it again must make a new one.
        QFile::remove(vaultPath());
        QFile::rename(stale, vaultPath());
    }

    /// Runs a script of pykeepass with the vault's path and password, and gives its output.
    std::string pyKeePass(const char* script, const QString& input = {})
    {
        QProcess python;
        // After -c and the script, the path arrives as sys.argv[1].
        python.start("/usr/bin/python3", {"-c", script, vaultPath()});
        // The script's first input() reads the password, later ones the lines of `input`. Unlike
        // keePass, this adds no newline after `input`, so a caller with several values puts them
        // on lines itself.
        python.write((recoveryKey + u'\n' + input).toUtf8());
        python.closeWriteChannel();
        EXPECT_TRUE(python.waitForFinished(120'000) && python.exitCode() == 0)
            << python.readAllStandardError().toStdString();
        return python.readAllStandardOutput().toStdString();
    }
};

TEST_F(KeePass, ShowsWhatZelkSaved)
{
    // None of the three parameters is the usual one (SHA1, 6 digits, 30 seconds), so a link that
    // lost them on the way would give another code.
    const QString link = "otpauth://totp/Mail:ann?secret=MZXW6YTBOI&algorithm=SHA256&digits=8&period=60";
    // Values that a careless trip through XML would change: a leading space, angle brackets, an
    // emoji, and a \r\n that a parser turns into \n unless the \r is escaped.
    service->upsert({{"name", "Mäil"}, {"username", "ann"}, {"password", " p<w>🔐"}, {"notes", "one\r\ntwo"},
        {"sites", QJsonArray{"mail.example"}}, {"otp", link}});
    service->upsert(R"({"name": "Card", "kind": "card", "fields": {"number": "4111 1111 1111 1111"}})"_json);
    // upsert gives the id, and delete only moves the entry to the trash, so Gone still shows up in
    // the listing, under Recycle Bin.
    service->call("delete", {{"id", service->upsert({{"name", "Gone"}})}});

    EXPECT_EQ(keePass("ls", {"--recursive", "--flatten"}), "Mäil\nCard\nRecycle Bin/\nRecycle Bin/Gone\n");
    EXPECT_THAT(keePass("show", {"--show-protected", "Mäil"}),
        HasSubstr("Title: Mäil\nUserName: ann\nPassword:  p<w>🔐\nURL: https://mail.example\nNotes: one\r\ntwo\n"));
    EXPECT_EQ(keePass("show", {"--attributes", "number", "Card"}), "4111 1111 1111 1111\n");

    const auto codeNow = [&] { return Totp::parse(link).code(QDateTime::currentDateTimeUtc()).toStdString() + '\n'; };
    // A new code may begin while keepassxc-cli runs. Codes are taken before and after it, and the
    // one shown must be either: started in second 59 of a period, it may print the old code or the
    // next.
    const std::string earlier = codeNow();
    const std::string shown = keePass("show", {"--totp", "Mäil"});
    EXPECT_THAT(shown, testing::AnyOf(earlier, codeNow()));
}

TEST_F(KeePass, SavesWithEveryCipherAndKeyDerivationAndZelkOpensItAgain)
{
    using enum kdbx::Kdf::Algorithm;
    const kdbx::Bytes salt(32, 7);
    // Each text is a piece of what db-info prints, running from the cipher's line into the next,
    // so one match checks both settings as a pair. The third case is also the one that turns
    // compression off.
    const std::pair<kdbx::Settings, std::string> cases[] = {
        {{.cipher = kdbx::aesCipher, .kdf = {argon2d, salt, 2, 1 << 20, 2}}, "Cipher: AES 256-bit\nKDF: Argon2d "},
        {{.cipher = kdbx::chaChaCipher, .kdf = {argon2id, salt, 1, 1 << 20, 1}}, "ChaCha20 256-bit\nKDF: Argon2id "},
        {{.cipher = kdbx::chaChaCipher, .compressed = false, .kdf = {aes, salt, 1000}}, "ChaCha20 256-bit\nKDF: AES "},
        {{.cipher = kdbx::twofishCipher, .kdf = {aes, salt, 10}}, "Twofish 256-bit\nKDF: AES "},
    };
    for (const auto& [settings, description] : cases) {
        kdbx::Key key(recoveryKey);
        // Written without the service, which from the second round on still has the vault of the
        // case before; hence the restart before it is asked for anything. The key is made from the
        // recovery key, so that the other program can open the file with the password that keePass
        // sends.
        sandbox.write("vault.kdbx", kdbx::Database::create(settings).save(key));
        keePass(
            "add", {"--username", "bob", "--url", "https://www.shop.example/in", "--password-prompt", "Shop"}, "pw");

        restart();
        const QString id = service->idOf("Shop");
        EXPECT_EQ(service->entry(id), R"({"name": "Shop", "kind": "login", "policy": "ask", "username": "bob",
            "has_password": true, "sites": ["shop.example"]})"_json);
        EXPECT_EQ(service->secret(id, "password"), "pw");
        service->upsert({{"id", id}, {"password", "new"}});
        // Asked last, after the other program's save and the service's own, so both must have kept
        // the cipher and the key derivation that the file came with.
        EXPECT_THAT(keePass("db-info", {}), HasSubstr(description));
    }
}

TEST_F(KeePass, AndZelkKeepWhatOnlyTheOtherUnderstands)
{
    // KeePassXC has no use for the policy, quiet and the commands, and must carry them through its
    // saves all the same.
    const QString value = service->upsert(R"({"name": "Value", "kind": "value", "policy": "never", "quiet": true,
        "commands": ["a\r\nb"], "fields": {"value": "v", "Branch": "north"}})"_json);
    const QJsonObject before = service->entry(value);

    // All of this happens behind the back of the running service.
    keePass("mkdir", {"Work"});
    keePass("add", {"--url", "https://shop.example/in?x=1", "--password-prompt", "Work/Shop"}, "first");
    // Pushes "first" into the entry's history, where the export at the end has to find it.
    keePass("edit", {"--password-prompt", "Work/Shop"}, "second");
    keePass("add", {"Doomed"});
    keePass("attachment-import", {"Doomed", "a.txt", sandbox.write("a.txt", "doomed file")});
    keePass("attachment-import", {"Work/Shop", "b.txt", sandbox.write("b.txt", "kept file")});
    // Only moves the entry to the recycle bin, so the service finds it in its trash, and the
    // attachment has to go later, with empty_trash.
    keePass("rm", {"Doomed"});

    // Names the entry but no change, so it has to come out as it was before the other program's
    // saves. Its fields are left out of the comparison; the export at the end looks for north
    // instead.
    service->upsert({{"id", value}});
    QJsonObject after = service->entry(value);
    after["fields"] = before["fields"];  // in another order
    EXPECT_EQ(after, before);
    EXPECT_EQ(service->column("trash"), QStringList{"Doomed"});

    const QString shop = service->idOf("Shop");
    service->upsert({{"id", shop}, {"username", "bob"}, {"sites", QJsonArray{"shop.example", "other.example"}}});
    service->call("empty_trash");
    // The way through the trash and back must end in the group that the entry came from: the
    // commands below ask for Work/Shop.
    service->call("delete", {{"id", shop}});
    service->call("restore", {{"id", shop}});

    EXPECT_THAT(keePass("show", {"--show-protected", "Work/Shop"}),
        HasSubstr("UserName: bob\nPassword: second\nURL: https://shop.example/in?x=1\n"));
    EXPECT_EQ(keePass("attachment-export", {"--stdout", "Work/Shop", "b.txt"}), "kept file");
    EXPECT_THAT(keePass("export", {}), testing::AllOf(HasSubstr(">first</Value>"), HasSubstr(">north</Value>")));
    kdbx::Key key(recoveryKey);
    // An attachment's data lies in the file apart from the entries that use it, so it could stay
    // behind once Doomed is gone. The file is opened for the search because its encrypted bytes
    // would not show the text either way.
    EXPECT_FALSE(QByteArrayView(kdbx::Envelope::open(contentsOf(vaultPath()), key).payload).contains("doomed file"));
}

TEST_F(KeePass, WhatTheOtherSavesIsServedAtOnceUnlessItIsBroken)
{
    const QString shop = service->upsert({{"name", "Shop"}, {"password", "first"}});
    // Drops what has been announced so far, so that the next event comes from the other program's
    // save.
    service->takeEvents();

    keePass("edit", {"--password-prompt", "Shop"}, "second");
    EXPECT_TRUE(eventually([&] { return service->takeEvents().contains("changed"); }));  // unasked
    EXPECT_EQ(service->secret(shop, "password"), "second");
    keePass("add", {"New"});
    EXPECT_EQ(service->column("entries"), (QStringList{"New", "Shop"}));  // before the watch has had its turn
    // One event for one save, though it was a call that found it and not the watch.
    EXPECT_EQ(service->takeEvents(), QStringList{"changed"});

    // Some applications write into the file itself, which is damaged until they are done.
    const QByteArray before = contentsOf(vaultPath());
    // The service is asked nothing between this save and the first broken file, so it does not
    // know Third yet, and its answers in the loop are those of its last good read.
    keePass("add", {"Third"});
    const QByteArray after = contentsOf(vaultPath());
    kdbx::Key otherKey("other");
    // Cut in half, empty, and whole but locked with another key: the service can open none of
    // them, and has to go on with what it read last, secrets included.
    for (const QByteArray& broken :
        {after.first(after.size() / 2), QByteArray(), kdbx::Database::create().save(otherKey)}) {
        sandbox.write("vault.kdbx", broken);
        EXPECT_EQ(service->column("entries"), (QStringList{"New", "Shop"}));
        EXPECT_EQ(service->secret(shop, "password"), "second");
    }
    sandbox.write("vault.kdbx", after);
    EXPECT_EQ(service->column("entries"), (QStringList{"New", "Shop", "Third"}));
    // A copy from before, put back, lacks what came since: the merge keeps that, and writes it back.
    sandbox.write("vault.kdbx", before);
    EXPECT_EQ(service->column("entries"), (QStringList{"New", "Shop", "Third"}));
    // KeePassXC lists Third although the copy put back lacked it, so the merged vault is in the
    // file and not just in the service's memory.
    EXPECT_EQ(keePass("ls", {}), "Shop\nNew\nThird\nRecycle Bin/\n");
}

TEST_F(KeePass, AnotherApplicationsSaveOfWhatItReadEarlierLosesNoneOfZelksChanges)
{
    clock.jumpTo(QDateTime::currentDateTimeUtc());  // beside the other application's times
    const QString shop = service->upsert({{"name", "Shop"}, {"password", "first"}});
    const QString gone = service->upsert({{"name", "Gone"}});
    keePass("add", {"Binned"});
    const QString binned = service->idOf("Binned");
    const QString stale = sandbox.path("stale.kdbx");
    // Holds Shop with its first password, and Gone and Binned outside the trash. The call of idOf
    // has already made the service take Binned in.
    QFile::copy(vaultPath(), stale);  // what the other application read

    // Makes the service's changes clearly later than what the copy holds.
    clock.advance(2min);
    service->upsert({{"id", shop}, {"password", "second"}});
    service->upsert({{"name", "Mine"}});
    service->call("delete", {{"id", binned}});
    service->call("delete", {{"id", gone}});
    service->call("purge", {{"id", gone}});
    service->call("bypass_on", {{"id", shop}, {"auth", "password"}, {"statement", "for a while"}});
    // Two things to compare after the stale file arrives: the log, which must come through the
    // merge unchanged, and the vault's bytes, which must turn up as a backup.
    const QJsonValue log = service->call("log");
    const QByteArray ours = contentsOf(vaultPath());
    service->takeEvents();
    saveStale(stale, "Theirs");

    // The copy still has Gone, but the purge left a record of the deletion, which outweighs the
    // older entry. Mine was made after the copy, so its absence there is no deletion.
    EXPECT_EQ(service->column("entries"), (QStringList{"Mine", "Shop", "Theirs"}));
    EXPECT_EQ(service->takeEvents(), QStringList{"changed"});
    EXPECT_EQ(service->column("trash"), QStringList{"Binned"});
    EXPECT_EQ(service->secret(shop, "password"), "second");
    EXPECT_EQ(service->call("log"), log);
    EXPECT_EQ(keePass("ls", {"--recursive", "--flatten"}), "Shop\nTheirs\nMine\nRecycle Bin/\nRecycle Bin/Binned\n");
    // Zelk's own version was kept before the merge.
    EXPECT_EQ(contentsOf(sandbox.path("backups/" + service->column("backups").value(0))), ours);

    // The earlier password is kept, and every entry and group has the times that pykeepass reads.
    EXPECT_EQ(pyKeePass(R"(import sys
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
shop = vault.find_entries(title="Shop", first=True)
print([version.password for version in shop.history])
for item in vault.entries + vault.groups:
    assert not item.expired and not item.expires, item
)"),
        "['first', 'second']\n");
}

TEST_F(KeePass, AMergeOfAnotherApplicationTakesZelksLaterVersionAndSeesWhatZelkDeleted)
{
    clock.jumpTo(QDateTime::currentDateTimeUtc());
    const QString gone = service->upsert({{"name", "Gone"}});
    const QString kept = service->upsert({{"name", "Kept"}, {"password", "first"}});
    const QString stale = sandbox.path("stale.kdbx");
    QFile::copy(vaultPath(), stale);
    clock.advance(2min);
    service->call("delete", {{"id", gone}});
    service->call("purge", {{"id", gone}});
    service->upsert({{"id", kept}, {"password", "second"}});

    // KeePassXC's own merge takes the later version, but applies no deletion, not even its own.
    keePass("merge", {"--same-credentials", vaultPath()}, {}, stale);
    // The merge wrote into the copy; the vault was only its source.
    EXPECT_THAT(keePass("show", {"--show-protected", "Kept"}, {}, stale), HasSubstr("Password: second\n"));
    // The service's id is the UUID in hex, while the file's XML has it in base64: the same 16
    // bytes, as 32 digits there and 24 characters here.
    const std::string uuid = QByteArray::fromHex(gone.toLatin1()).toBase64().toStdString();
    EXPECT_THAT(keePass("export", {}), HasSubstr("<UUID>" + uuid + "</UUID>\n\t\t\t\t<DeletionTime>"));
}

TEST_F(KeePass, WhatAnotherApplicationDeletesWithoutARecordStaysDeleted)
{
    // In the second round the service cannot go by its memory: it has to tell from what is stored
    // that the file before the deletion was its own.
    for (const bool restarted : {false, true}) {
        clock.jumpTo(QDateTime::currentDateTimeUtc());
        service->upsert({{"name", "Mine"}});
        keePass("add", {"Theirs"});
        clock.advance(5s);
        // This call takes Theirs in before the deletion. An entry that the service's version held
        // and the new file lacks is then a deletion, not something that a stale copy missed.
        EXPECT_EQ(service->column("entries"), (QStringList{"Mine", "Theirs"}));
        if (restarted)
            restart();  // what zelk wrote last is still known as its own

        pyKeePass(R"(import sys
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
for title in ["Mine", "Theirs"]:
    vault.delete_entry(vault.find_entries(title=title, first=True))
vault.save())");
        EXPECT_EQ(service->column("entries"), QStringList()) << restarted;
        // The file must stay without them too: a merge that took them for lost would write them
        // back.
        EXPECT_EQ(keePass("ls", {}), "Recycle Bin/\n") << restarted;
    }
}

TEST_F(KeePass, WhatPykeepassChangesAndThenDeletesInOneSessionStaysDeleted)
{
    // Between its two saves, zelk takes the first in, and writes it back under its own mark, with a change or without.
    for (const bool zelkChanges : {false, true}) {
        clock.jumpTo(QDateTime::currentDateTimeUtc());
        const QString shop = service->upsert({{"name", "Shop"}, {"password", "first"}});
        // One process makes both saves, because the second must come from the vault as pykeepass
        // holds it in memory since its only read.
        QProcess python;
        python.start("/usr/bin/python3",
            {"-c", R"(import sys, time
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
time.sleep(1.1)  # its change comes a second after zelk's save
shop = vault.find_entries(title="Shop", first=True)
shop.password = "theirs"
shop.touch(modify=True)
vault.save()
print("saved", flush=True)
input()
vault.delete_entry(shop)
vault.save())",
                vaultPath()});
        // The channel stays open, since the script's second input() waits for the go-ahead.
        python.write((recoveryKey + u'\n').toUtf8());
        // The script prints only after its first save, so that save is complete once there is
        // something to read.
        ASSERT_TRUE(python.waitForReadyRead(120'000));
        clock.advance(5s);
        if (zelkChanges)
            service->upsert({{"name", "Mine"}});
        // With zelkChanges the upsert has already written the file again with Mine in it; without,
        // this is the first call since the save, and the one that takes it in.
        EXPECT_EQ(service->secret(shop, "password"), "theirs");
        python.write("\n");
        python.closeWriteChannel();
        ASSERT_TRUE(python.waitForFinished(120'000) && python.exitCode() == 0)
            << python.readAllStandardError().toStdString();

        // The last file lacks both Shop and Mine. Shop was in pykeepass's first save, so its
        // absence is a deletion. Mine came later and was never in pykeepass's memory, so it has to
        // be put back.
        const QStringList kept = zelkChanges ? QStringList{"Mine"} : QStringList();
        EXPECT_EQ(service->column("entries"), kept) << zelkChanges;
        EXPECT_EQ(keePass("ls", {}), (zelkChanges ? "Mine\n" : "") + std::string("Recycle Bin/\n")) << zelkChanges;
        if (zelkChanges)
            service->call("delete", {{"id", service->idOf("Mine")}});
    }
}

TEST_F(KeePass, WhatZelkTookInFromOneApplicationSurvivesTheStaleCopyOfAnother)
{
    // With whileTheFirstSaves there is no service at all when Theirs is written. With
    // betweenTheSaves one is running then, but is replaced before it is asked anything.
    enum class Restart { never, betweenTheSaves, whileTheFirstSaves };
    for (const Restart restart : {Restart::never, Restart::betweenTheSaves, Restart::whileTheFirstSaves}) {
        clock.jumpTo(QDateTime::currentDateTimeUtc());  // beside the other applications' times
        // Each round starts without the vault of the round before, since whole listings are
        // compared.
        QFile::remove(vaultPath());
        // The loop's variable hides the fixture's restart(), so the call needs the class name.
        ServiceFixture::restart();
        service->upsert({{"name", "Shop"}});
        const QString stale = sandbox.path("stale.kdbx");
        // QFile::copy does not overwrite, so a leftover copy would stay in place of the new one.
        QFile::remove(stale);
        QFile::copy(vaultPath(), stale);  // what the second application read

        if (restart == Restart::whileTheFirstSaves)
            service.reset();
        keePass("add", {"Theirs"});
        if (restart != Restart::never)
            ServiceFixture::restart();
        // Takes Theirs in, so that the service knows of it when the second application's copy,
        // which never had it, replaces the file.
        EXPECT_EQ(service->column("entries"), (QStringList{"Shop", "Theirs"}));
        clock.advance(5s);
        saveStale(stale, "Second");

        const QStringList all = {"Second", "Shop", "Theirs"};
        EXPECT_EQ(service->column("entries"), all) << int(restart);
        EXPECT_EQ(keePass("ls", {}), "Shop\nSecond\nTheirs\nRecycle Bin/\n") << int(restart);
        // Asks a new service once more, so the outcome must be in what was stored and not just in
        // memory.
        ServiceFixture::restart();
        EXPECT_EQ(service->column("entries"), all) << int(restart);
    }
}

TEST_F(KeePass, AnEditMadeOnTopOfZelksVersionWinsWhateverTheOthersClockSays)
{
    clock.jumpTo(QDateTime::currentDateTimeUtc());
    const QString shop = service->upsert({{"name", "Shop"}, {"password", "first"}});
    // Another device keeps what it read as an earlier version, and stamps its edit with a clock of its own.
    const auto editElsewhere = [&](const char* password, int offset) {
        // save_history() puts the version that was read into the entry's history, which shows that
        // the new one was built on it, whatever mtime says. The two lines of input are the
        // password and the offset in seconds.
        pyKeePass(R"(import sys, datetime
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
shop = vault.find_entries(title="Shop", first=True)
shop.save_history()
shop.password = input()
shop.mtime = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=int(input()))
vault.save())",
            QString("%1\n%2\n").arg(password).arg(offset));
    };

    // Stamped an hour before the version it replaces, and still the one to win, because that
    // version is in its history.
    editElsewhere("behind", -3600);
    EXPECT_EQ(service->secret(shop, "password"), "behind");
    editElsewhere("ahead", 3600);
    EXPECT_EQ(service->secret(shop, "password"), "ahead");
    const QString stale = sandbox.path("stale.kdbx");
    QFile::copy(vaultPath(), stale);  // what the device ahead still holds

    // The service's clock is an hour short of the stamp on the version that is changed here. The
    // stale copy holds "ahead" under that stamp, and must lose all the same.
    service->upsert({{"id", shop}, {"password", "zelk"}});
    saveStale(stale, "Other");
    EXPECT_EQ(service->column("entries"), (QStringList{"Other", "Shop"}));
    EXPECT_EQ(service->secret(shop, "password"), "zelk");
    EXPECT_THAT(keePass("show", {"--show-protected", "Shop"}), HasSubstr("Password: zelk\n"));
}

TEST_F(KeePass, AnEntryPutInTheTrashWithinTheSecondItWasMadeStaysThereAfterAStaleSave)
{
    clock.jumpTo(QDateTime::currentDateTimeUtc());
    const QString gone = service->upsert({{"name", "Gone"}});
    const QString stale = sandbox.path("stale.kdbx");
    QFile::copy(vaultPath(), stale);
    // The clock has not moved since the entry was made, and the file's times are whole seconds.
    // The entry in the trash and the one in the copy may thus have the same time of moving, and
    // the trash must win the tie.
    service->call("delete", {{"id", gone}});

    saveStale(stale, "Theirs");
    EXPECT_EQ(service->column("entries"), QStringList{"Theirs"});
    EXPECT_EQ(service->column("trash"), QStringList{"Gone"});
    EXPECT_EQ(keePass("ls", {"--recursive", "--flatten"}), "Theirs\nRecycle Bin/\nRecycle Bin/Gone\n");
}

TEST_F(KeePass, TakingInWhatTheOtherSavedWritesNothingBackUnlessItIsNew)
{
    clock.jumpTo(QDateTime::currentDateTimeUtc());
    service->upsert({{"name", "Mine"}, {"password", "pw"}, {"policy", "auto"}});
    // An entry that no version of zelk's held goes back under zelk's mark.
    keePass("add", {"Theirs"});
    const QByteArray theirs = contentsOf(vaultPath());
    EXPECT_EQ(service->column("entries"), (QStringList{"Mine", "Theirs"}));
    const QByteArray ours = contentsOf(vaultPath());
    EXPECT_NE(ours, theirs);

    keePass("edit", {"--title", "Mine", "Mine"});  // which changes nothing, but stamps the data of every entry anew
    const QByteArray again = contentsOf(vaultPath());
    EXPECT_NE(again, ours);
    EXPECT_EQ(service->column("entries"), (QStringList{"Mine", "Theirs"}));
    // Byte for byte the other program's file, although it differs from what the service wrote
    // last: a save that brings nothing new is not answered with another.
    EXPECT_EQ(contentsOf(vaultPath()), again);
}

TEST_F(KeePass, AStaleSaveOfPykeepassLosesNoneOfZelksChanges)
{
    service->upsert({{"name", "Old"}});
    QProcess python;
    python.start("/usr/bin/python3",
        {"-c", R"(import sys
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
input()  # while zelk changes the file
vault.add_entry(vault.root_group, "Theirs", "", "")
vault.save())",
            vaultPath()});
    python.write((recoveryKey + u'\n').toUtf8());
    ASSERT_TRUE(python.waitForStarted());
    // Real time, not the fixture's clock, as the script gives no sign when it has read the vault.
    // If it took longer, it would read a file that already has Mine, and its save would not be
    // stale.
    QThread::sleep(2);  // until it has read the vault
    service->upsert({{"name", "Mine"}});
    python.write("\n");
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(120'000) && python.exitCode() == 0)
        << python.readAllStandardError().toStdString();

    // pykeepass has saved its early copy over Mine. This call brings the entry back, and the
    // listing shows that it is in the file again.
    EXPECT_EQ(service->column("entries"), (QStringList{"Mine", "Old", "Theirs"}));
    EXPECT_EQ(keePass("ls", {}), "Old\nMine\nTheirs\nRecycle Bin/\n");
}

TEST_F(KeePass, AStaleSaveWhileZelkIsLockedOrStoppedLosesNoneOfZelksChanges)
{
    // `stop` runs between the service's last change and the script's save, `resume` once the
    // script has ended.
    struct Pause {
        const char* how;
        std::function<void()> stop, resume;
    };
    // The second case needs no step to stop: the service gets no call between the script's save
    // and restart(), so it goes without having been asked about the new file.
    const Pause pauses[] = {
        {"locked", [&] { service->call("lock"); }, [&] { service->unlock(); }},
        {"stopped before it looked at the file", [] {}, [&] { restart(); }},
    };
    // Grows by two titles a round, from one to five, since the rounds share one vault: a later
    // merge may not lose what an earlier round saved.
    QStringList expected{"Old"};
    service->upsert({{"name", "Old"}});
    for (const auto& [how, stop, resume] : pauses) {
        QProcess python;
        python.start("/usr/bin/python3",
            {"-c", R"(import sys
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
print("read", flush=True)
name = input()  # once zelk has changed the file and stopped
vault.add_entry(vault.root_group, name, "", "")
vault.save())",
                vaultPath()});
        python.write((recoveryKey + u'\n').toUtf8());
        ASSERT_TRUE(python.waitForReadyRead(120'000)) << python.readAllStandardError().toStdString();
        const QString mine = QString("Mine, then %1").arg(how);
        service->upsert({{"name", mine}});
        stop();
        const QString theirs = QString("Theirs, while %1").arg(how);
        python.write((theirs + u'\n').toUtf8());
        python.closeWriteChannel();
        ASSERT_TRUE(python.waitForFinished(120'000) && python.exitCode() == 0)
            << python.readAllStandardError().toStdString();
        resume();

        expected << mine << theirs;
        expected.sort();
        EXPECT_EQ(service->column("entries"), expected) << how;
        std::string listed = keePass("ls", {});
        // The order in the file is left open here; what counts is that each title ends a line of
        // the listing.
        for (const QString& name : expected)
            EXPECT_THAT(listed, HasSubstr(name.toStdString() + '\n')) << how;
    }
}

TEST_F(KeePass, WhatAnotherApplicationDeletesWhileZelkIsStoppedStaysDeleted)
{
    service->upsert({{"name", "Mine"}});
    service->upsert({{"name", "Kept"}});
    pyKeePass(R"(import sys
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
vault.delete_entry(vault.find_entries(title="Mine", first=True))
vault.save())");
    // The first start takes the deletion in. The second must not bring Mine back from anything
    // that is still stored.
    for (int start = 0; start < 2; ++start) {
        restart();
        EXPECT_EQ(service->column("entries"), QStringList{"Kept"});
    }
    EXPECT_EQ(keePass("ls", {}), "Kept\nRecycle Bin/\n");
    // Zelk's version was kept before the deletion was taken in.
    kdbx::Key key(recoveryKey);
    const QByteArray backup = contentsOf(sandbox.path("backups/" + service->column("backups").value(0)));
    // Mine and Kept, as they were before pykeepass's save.
    EXPECT_EQ(kdbx::Database::open(backup, key).records().size(), 2u);
}

TEST_F(KeePass, ANewVaultHasTheRecycleBinThatOtherApplicationsLookFor)
{
    service->upsert({{"name", "Old"}});
    // The service has deleted nothing before this, so it has had no occasion of its own to fill a
    // bin. It must still take the one that pykeepass uses for its own trash.
    const char* script = R"(import sys
from pykeepass import PyKeePass
vault = PyKeePass(sys.argv[1], password=input())
vault.trash_entry(vault.find_entries(title="Old", first=True))
vault.save())";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, vaultPath()});
    python.write((recoveryKey + u'\n').toUtf8());
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(120'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    restart();
    EXPECT_EQ(service->column("trash"), QStringList{"Old"});
    EXPECT_EQ(service->column("entries"), QStringList());
}

TEST_F(KeePass, AnOldEntryDeletedWithItsGroupGetsItsFullTimeInTheTrash)
{
    // The service now stamps its changes with times of a year ago, while KeePassXC goes on using
    // the present.
    clock.jumpTo(QDateTime::currentDateTimeUtc().addYears(-1));
    keePass("mkdir", {"Work"});
    keePass("add", {"Work/Shop"});
    service->upsert({{"name", "Other"}});
    const QString id = service->idOf("Shop");
    service->call("delete", {{"id", id}});
    service->call("restore", {{"id", id}});  // it last moved a year ago

    // The group moves into the bin as a whole, so the time at which Shop itself last moved stays a
    // year old.
    keePass("rmdir", {"Work"});
    clock.jumpTo(QDateTime::currentDateTimeUtc());
    restart();
    // By its own time of moving, Shop would seem to have been in the trash for a year. Its stay
    // has to be counted from something later.
    EXPECT_EQ(service->column("trash"), QStringList{"Shop"});
    service->call("restore", {{"id", id}});
    EXPECT_EQ(service->column("entries"), (QStringList{"Other", "Shop"}));
}

}  // namespace
}  // namespace zelk::service
