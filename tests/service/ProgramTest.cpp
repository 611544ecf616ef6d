// The `zelk` program itself.
#include "service/Race.h"
#include "service/ServiceFixture.h"
#include "service/ServiceProcess.h"

#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace zelk::service {
namespace {

// With "create" true the same arguments open a folder that has no vault yet and one that has: the
// kill test unlocks one folder with them twenty times.
const QJsonObject unlockArgs{{"password", recoveryKey}, {"create", true}};

// Each line carries the id 1, so a test that queues many of them tells the replies apart by order
// and count.
QByteArray upsertLine(const QString& name)
{
    return Wire::request(1, "upsert", {{"patch", QJsonObject{{"name", name}}}});
}

// Keeps duplicates, which the test with two services counts.
QStringList namesIn(ServiceProcess& service)
{
    QStringList names;
    for (const Json& entry : service.call("entries").objects("result"))
        names.append(entry.text("name", {}));
    return names;
}

/// Which of the byte strings lie anywhere in what a process can write to.
QByteArrayList foundInMemory(qint64 pid, const QByteArrayList& wanted)
{
    // The sanitizer's shadow memory is far larger than anything of the program's own.
    constexpr qint64 largestRegion = 128 << 20;
    QFile memory(QString("/proc/%1/mem").arg(pid));
    // Unbuffered, so that QFile carries no read-ahead from one region to the next.
    EXPECT_TRUE(memory.open(QFile::ReadOnly | QFile::Unbuffered));
    // A set, since the same bytes may lie in several regions. The order of the result is therefore
    // arbitrary.
    QSet<QByteArray> found;
    for (const QByteArray& line : contentsOf(QString("/proc/%1/maps").arg(pid)).split('\n')) {
        // A line such as "7f00a000-7f00c000 rw-p ..." gives the start 0x7f00a000 and the size
        // 0x2000, which is 8192 bytes. The empty piece after the last newline gives zeros and
        // fails the " rw" check below.
        const QByteArrayList range = line.split(' ').first().split('-');
        const qint64 start = range.first().toLongLong(nullptr, 16);
        const qint64 size = range.last().toLongLong(nullptr, 16) - start;
        if (!line.contains(" rw") || size > largestRegion || !memory.seek(start))
            continue;
        // A region that can't be read gives an empty array, in which nothing is found.
        const QByteArray region = memory.read(size);
        for (const QByteArray& bytes : wanted) {
            if (region.contains(bytes))
                found.insert(bytes);
        }
    }
    return found.values();
}

class Program : public testing::Test {
protected:
    // Nothing here creates this folder, so a test that changes its owner has to make it first.
    QString folder() const { return sandbox.path("support"); }

    Sandbox sandbox;
};

TEST_F(Program, AnswersEachRequestOnceAndEndsWithItsInput)
{
    ServiceProcess service(folder());
    // The first three lines are no requests and get no reply, so the first one read below has the
    // id 8.
    service.write("rubbish\n[]\n" + Wire::success(7, true) + Wire::request(8, "unlock", unlockArgs)
        + Wire::request(9, "fly", {}) + "{\"type\":\"req\",\"id\":10,\"op\":\"fl\xffy\"}\n"
        + Wire::request(11, "parse_otp", {{"text", "hunter2!"}}));
    // Too deep for the parser, and too long to hold: each still has its answer.
    service.write(R"({"args":{"patch":)" + QByteArray(1023, '[') + QByteArray(1023, ']') + R"(},"id":12,"type":"req"})"
        + "\n" + Wire::request(13, "import_parse", {{"text", QString(Wire::Reader::longestLine, u'x')}}));
    // The input ends before any reply is read, so whatever is still queued has to be answered
    // before the process exits.
    service.closeWriteChannel();

    EXPECT_EQ(service.nextReply().raw(), R"({"type": "res", "id": 8, "ok": true, "result": {"created": true}})"_json);
    EXPECT_EQ(service.nextReply().raw(), R"({"type": "res", "id": 9, "ok": false,
        "error": {"code": "bad_request", "message": "the service doesn't know `fly`"}})"_json);
    // The byte 0xff is not valid UTF-8 and comes back as the replacement character.
    EXPECT_EQ(service.nextReply().object("error")->text("message"), u"the service doesn't know `fl\ufffdy`");
    EXPECT_EQ(service.nextReply().integer("id"), 11);
    // With the two objects around them, the 1023 arrays nest 1025 deep, and the id stands after
    // them. In request 13 the text alone has the length of the longest line, so the line around it
    // exceeds that.
    for (const int id : {12, 13}) {
        const Json reply = service.nextReply();
        EXPECT_EQ(reply.integer("id"), id);
        EXPECT_EQ(reply.object("error").value_or(Json()).text("code"), u"bad_request");
    }
    // An empty object means that no further reply came.
    EXPECT_EQ(service.nextReply().raw(), QJsonObject());
    service.waitForFinished();
    // Qt defines the exit code only after a normal exit, so the two are compared together.
    EXPECT_EQ(std::pair(service.exitStatus(), service.exitCode()), std::pair(QProcess::NormalExit, 0));
    EXPECT_EQ(service.readAllStandardError(), "");
    EXPECT_TRUE(QFile::exists(folder() + "/vault.kdbx"));
}

TEST_F(Program, AnswersARequestLineThatIsNoSingleObjectWithTheIdOfEachRequestInIt)
{
    using namespace std::string_literals;
    // Each line with the ids of the answers it must get, in order. In the fifth the only id lies
    // inside "args" and isn't the request's own, so the answer has the id 0. The fourth needs a
    // std::string to hold its NUL byte.
    const std::pair<std::string, std::vector<qint64>> cases[] = {
        {R"({"type":"req","id":3,"op":"entries","args":{},})", {3}},
        {R"({"type":"req","id":4,"op":"entries","args":{}}{"type":"req","op":"codes","id":5,"args":{}})", {4, 5}},
        {R"([{"type":"req","id":6,"op":"entries","args":{}}])", {6}},
        {R"({"type":"req","id":7,"op":"entries","args":{}})"s + '\0', {7}},
        {R"({"op":"entries","args":{"id":8},"type":"req")", {0}},
        // No request, so no answer.
        {R"({"type":"res","id":9,"ok":true,"result":[1,]})", {}},
        {R"([{"id":10}, 1])", {}},
    };
    ServiceProcess service(folder());
    for (const auto& [line, ids] : cases) {
        service.write(QByteArray::fromStdString(line + '\n'));
        for (const qint64 id : ids) {
            const Json reply = service.nextReply();
            EXPECT_EQ(reply.integer("id"), id) << line;
            EXPECT_EQ(reply.object("error").value_or(Json()).raw(),
                R"({"code": "bad_request", "message": "that request is no single JSON object"})"_json)
                << line;
        }
    }
    // Nothing else was answered.
    EXPECT_EQ(service.call("fly").integer("id"), 1);
}

TEST_F(Program, HasNothingToConnectAndSaysSo)
{
    const std::tuple<QStringList, int, QByteArray> cases[] = {
        {{"install-browser"}, 0, ""},
        {{"connect", "--refresh"}, 0, ""},
        {{"connect", "--json"}, 0, "[]\n"},
        {{"connect", "zed"}, 1, ""},
        {{"mcp"}, 1, ""},
        {{}, 1, ""},
    };
    for (const auto& [arguments, status, output] : cases) {
        QProcess process;
        process.start(ServiceProcess::executable(), arguments);
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), status);
        EXPECT_EQ(process.readAllStandardOutput(), output);
        // Holds both ways: a failure must explain itself, and a success must not print such a
        // message.
        EXPECT_EQ(process.readAllStandardError().startsWith("zelk: "), status != 0);
    }
}

TEST_F(Program, KeepsItsMemoryOutOfCoreFilesAndOtherProcesses)
{
    // Has to precede the start, since a child takes over its limits when it is created. Were the
    // limit zero already, finding zero below would prove nothing.
    const CoreFilesAllowed cores;  // which the service inherits

    // Only a process that can't be dumped has its files in /proc owned by root, which root's own processes always do.
    QStringList command{ServiceProcess::executable(), "daemon"};
    if (geteuid() == 0) {
        // setpriv replaces itself with the service, so the process id read below is the service's
        // own.
        command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + command;
        ASSERT_TRUE(QDir().mkpath(folder()));
        // Lets the other user pass through the sandbox to the folder inside it, which is then made
        // that user's own.
        ASSERT_EQ(chmod(QFile::encodeName(sandbox.path()), 0711), 0);
        ASSERT_EQ(chown(QFile::encodeName(folder()), 65534, 65534), 0);
    }
    QProcess service;
    service.setEnvironment(QProcess::systemEnvironment() << "ZELK_HOME=" + folder());
    // The list is passed by reference, so start sees it without the program's name, whichever
    // argument is evaluated first.
    service.start(command.takeFirst(), command);
    service.write(Wire::request(1, "parse_otp", {{"text", "JBSWY3DPEHPK3PXP"}}));
    // A reply shows that start-up is over, so /proc now tells what the service has set for itself.
    ASSERT_TRUE(service.waitForReadyRead()) << service.readAllStandardError().toStdString();

    const QString proc = QString("/proc/%1").arg(service.processId());
    // Both the soft and the hard limit have to be zero.
    EXPECT_THAT(contentsOf(proc + "/limits").toStdString(), testing::ContainsRegex("Max core file size +0 +0 "));
    EXPECT_THAT(contentsOf(proc + "/status").toStdString(), testing::Not(testing::ContainsRegex("Uid:\\s+0\\s")));
    EXPECT_EQ(QFileInfo(proc + "/status").ownerId(), 0u);
    // The input stays open until here, because the service ends with it and its /proc entry would
    // go too.
    service.closeWriteChannel();
    service.waitForFinished();
}

TEST_F(Program, KilledAtAnyMomentKeepsEveryAcknowledgedChange)
{
    QStringList acknowledged;
    for (int round = 0; round < 20; ++round) {
        ServiceProcess service(folder());
        ASSERT_EQ(service.call("unlock", unlockArgs).flag("ok"), true);
        // A superset, not an equal list: a change may have been saved just before the kill without
        // its reply getting out.
        ASSERT_THAT(namesIn(service), testing::IsSupersetOf(acknowledged));

        // With so many changes queued, the signal finds the service in the middle of one.
        QByteArray lines;
        for (int change = 0; change < 500; ++change)
            lines += upsertLine(QString("%1.%2").arg(round).arg(change));
        service.write(lines);
        // Waiting for one reply gives each round at least one acknowledged change, hence the 20
        // expected at the end.
        Json reply = service.nextReply();
        // Moves the kill from 0 to 9.5 ms after that reply over the rounds.
        QThread::usleep(500 * round);
        service.kill();
        // Replies written before the kill can still be read and count as promises. The empty
        // object after them has no "ok" and ends the loop.
        for (; reply.flag("ok", false); reply = service.nextReply())
            acknowledged.append(reply.value("result")["name"].toString());
    }
    EXPECT_GE(acknowledged.size(), 20);
}

TEST_F(Program, KilledAndLockedBesideAnotherApplicationThatSavesAllTheTimeLosesNoChangeOfEither)
{
    // It ends with a kill right after the other's last save.
    const Race race({.span = 8'000, .lockEvery = 2'000, .killAfterSave = 0.2});
    // Without enough saves on both sides, an empty list of missing entries would mean little.
    EXPECT_GT(race.ours.size(), 10);
    EXPECT_GT(race.theirs.size(), 3);
    EXPECT_EQ(race.missing, QStringList()) << race.ours.size() << " of zelk's, " << race.theirs.size() << " of theirs";
}

TEST_F(Program, TwoServicesOnOneFolderKeepEachOthersChanges)
{
    constexpr int changes = 25;
    ServiceProcess services[] = {ServiceProcess(folder()), ServiceProcess(folder())};
    // Both services get their whole load before any reply is read, so that their saves can
    // overlap.
    for (ServiceProcess& service : services) {
        service.write(Wire::request(1, "unlock", unlockArgs) + upsertLine("Entry").repeated(changes));
        service.waitForBytesWritten();
    }
    for (ServiceProcess& service : services) {
        // One reply for the unlock and 25 for the changes, so 26 from each.
        for (int reply = 0; reply <= changes; ++reply)
            EXPECT_EQ(service.nextReply().flag("ok"), true);
    }
    // This service may have finished before the other's last save, so it unlocks again before its
    // entries are counted.
    services[0].call("unlock", unlockArgs);
    EXPECT_EQ(namesIn(services[0]).size(), 2 * changes);
}

TEST_F(Program, HoldsNoKeyOrSecretOnceLocked)
{
    // Under the sanitizer, its allocator does the wiping that the program's own does otherwise.
    sandbox.setEnv("ASAN_OPTIONS", "max_free_fill_size=100000000:detect_stack_use_after_return=0");
    ServiceProcess service(folder());
    service.call("unlock", unlockArgs);
    const QString password = "correct horse battery staple";
    const QString notes = "the spare key is under the mat";
    const QJsonObject patch{{"name", "Mail"}, {"password", password}, {"notes", notes}};
    const QJsonValue id = service.call("upsert", {{"patch", patch}}).value("result")["id"];
    // Makes the password pass through a reply as well, not just through the request that stored
    // it.
    service.call("secret", {{"id", id}, {"field", "password"}});

    kdbx::Key key(recoveryKey);
    // The stretched key depends on settings kept in the vault file, so the test reads them there
    // and derives the same key itself.
    const kdbx::Kdf kdf = kdbx::Envelope::open(contentsOf(folder() + "/vault.kdbx"), key).settings.kdf;
    const QByteArray stretched = QByteArrayView(key.stretched(kdf)).toByteArray();
    QByteArrayList secrets{stretched, password.toUtf8().toBase64()};
    // Each text is sought as UTF-8 and as the UTF-16 that a QString holds: the password's 28
    // characters are 28 bytes in one and 56 in the other.
    for (const QString& text : {recoveryKey, password, notes})
        secrets += {text.toUtf8(), QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size())};
    // Shows that the search finds secrets while the vault is open. Otherwise the empty result
    // after the lock could come from a search that finds nothing at all.
    ASSERT_THAT(foundInMemory(service.processId(), secrets), testing::IsSupersetOf({stretched, notes.toUtf8()}));

    service.call("lock");
    // The process is still running here, so its memory has to be clear by the time the lock is
    // answered.
    EXPECT_EQ(foundInMemory(service.processId(), secrets), QByteArrayList());
}

}  // namespace
}  // namespace zelk::service
