/*
 * Tests the connection between the engine and its service process: JSON messages, one a line,
 * matched by id in both directions, and what becomes of them when the process dies. The fixture's
 * service plays the other end and can hold, fail or write raw replies, while time moves only when
 * a test advances the clock. Most tests open the vault first, then disturb the connection and
 * compare the engine's state or the text of a failed call.
 */
#include "core/Environment.h"
#include "support/World.h"

#include <unistd.h>

using namespace zelk;

namespace {

struct Link : WorldTest {
    /// Requests of the service now wait for their entry in `open`.
    void holdRequests()
    {
        // A ping is answered at once; any other request adds an entry, so open[0] belongs to the
        // first request held and open[1] to the second.
        engine.handlers.serve = [this](QString op, Json) {
            return op == "ping" ? nothing() : waitFor(open.emplace_back());
        };
    }

    void restart()
    {
        // Counted before the clock moves, as the relaunch is due one second after an exit and
        // could otherwise be included already, leaving the wait below without an end.
        const int before = service.launches;
        clock.advance(1s);
        ASSERT_TRUE(eventually([&] { return service.launches > before; }));
        service.settle();
    }

    static Task<QJsonObject> nothing() { co_return QJsonObject(); }
    // The coroutine keeps its own copy of the OneShot, which shares its state with the entry in
    // the list: resolving that entry wakes this one.
    static Task<QJsonObject> waitFor(OneShot<QJsonObject> answer) { co_return co_await answer; }

    QList<OneShot<QJsonObject>> open;
};

// Reduces a call to "code: message", or "none" if it succeeds. An exception other than ZelkError
// passes through and fails the test.
QString failureOf(Task<QJsonValue> call)
{
    try {
        await(std::move(call));
        return "none";
    } catch (const ZelkError& error) {
        return error.code + ": " + error.message;
    }
}

}  // namespace

TEST_F(Link, RepliesFindTheirCallsInAnyOrder)
{
    openVault();
    service.hold("op");
    // All four have the same op, so the id is the one thing that tells their replies apart.
    Task<QJsonValue> calls[] = {engine.call("op"), engine.call("op"), engine.call("op"), engine.call("op")};
    service.settle();
    const auto reply = [&](int call, QJsonObject message) {
        message["type"] = "res";
        message["id"] = service.calls[call].id;
        service.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    };
    // An id nobody waits for, an id that is a string and a type that is a number: each line has to
    // be skipped without disturbing the calls or the lines after it.
    service.write("{\"type\":\"res\",\"id\":999,\"ok\":true}\n{\"type\":\"res\",\"id\":\"1\"}\n{\"type\":7}\n");
    // Here ok is a number and error is a string, so neither can be used and the call fails with
    // the default code and message.
    reply(3, R"({"ok": 1, "error": "no object"})"_json);
    reply(2, R"({"ok": false, "error": {"code": "full", "message": "no room"}})"_json);
    // Success without a result gives the caller null, not a failure.
    reply(1, R"({"ok": true})"_json);
    reply(0, R"({"ok": true, "result": [1]})"_json);

    EXPECT_EQ(await(std::move(calls[0])), QJsonValue(QJsonArray{1}));
    EXPECT_TRUE(await(std::move(calls[1])).isNull());
    EXPECT_EQ(failureOf(std::move(calls[2])), "full: no room");
    EXPECT_EQ(failureOf(std::move(calls[3])), "error: unknown error");
}

TEST_F(Link, ALineTooLongOrTooDeepToReadFailsItsCallOrIsRefused)
{
    openVault();
    service.hold("op");
    Task<QJsonValue> call = engine.call("op");
    service.settle();
    const qint64 id = service.calls.last().id;
    // The text alone is as long as a line may be, and the JSON around it takes the line over the
    // limit. The call still has to fail under its own id, or its caller would wait forever.
    service.write(Wire::success(id, QString(Wire::Reader::longestLine, u'x')));
    EXPECT_EQ(failureOf(std::move(call)).left(50), "bad_request: that reply is longer than the 64 MiB ");

    // The outer object, args and 1023 arrays make 1025 levels, one more than Qt's JSON parser
    // accepts. The id comes after the deep part, yet the refusal has to carry it.
    service.write(
        R"({"args":{"a":)" + QByteArray(1023, '[') + QByteArray(1023, ']') + R"(},"id":5,"type":"req"})" + "\n");
    EXPECT_EQ(service.replyTo(5)["error"].toObject()["code"], "bad_request");
}

TEST_F(Link, EachRequestOfTheServiceGetsItsOwnReply)
{
    openVault();
    holdRequests();
    const qint64 first = service.request("approve");
    const qint64 second = service.request("approve");
    service.settle();
    // The later request is answered first, to show that a reply goes out under its own id and does
    // not wait for the earlier one.
    open[1].resolve({{"n", 2}});
    EXPECT_EQ(service.replyTo(second), R"({"type": "res", "id": 2, "ok": true, "result": {"n": 2}})"_json);
    EXPECT_FALSE(service.replies.contains(first));
    open[0].resolve({{"n", 1}});
    EXPECT_EQ(service.resultOf(first)["n"], 1);

    // With no co_return or co_await this is an ordinary function, so it throws while being called,
    // before there is a Task. That too has to become an error reply.
    engine.handlers.serve = [](QString op, Json) -> Task<QJsonObject> {
        throw ZelkError("bad_request", "<" + op + ">");
    };
    // The first request lacks an id and an op, and is answered as id 0 with an empty op. The
    // second has a byte that is not UTF-8, which turns into U+FFFD while the rest of the line
    // stays readable.
    service.write("{\"type\":\"req\",\"args\":3}\n{\"type\":\"req\",\"id\":9,\"op\":\"\xff\"}\n");
    EXPECT_EQ(service.replyTo(0),
        R"({"type": "res", "id": 0, "ok": false, "error": {"code": "bad_request", "message": "<>"}})"_json);
    EXPECT_EQ(service.replyTo(9)["error"].toObject()["message"], "<\ufffd>");
}

TEST_F(Link, NothingOfOneProcessReachesTheNext)
{
    openVault();
    holdRequests();
    service.request("approve");
    service.settle();
    service.write(R"({"type":"event","event":"browser","data":)");
    killService();
    restart();
    EXPECT_EQ(engine.state().phase, EngineState::ready);  // its first line was not glued to the unfinished one

    // This answers a request of the process that was killed. The new process never asked, so
    // nothing may be written to it.
    open[0].resolve({{"approved", true}});
    service.settle();
    EXPECT_TRUE(service.replies.isEmpty());
}

TEST_F(Link, CallsFailWhenTheServiceGoesAndIdsKeepGrowing)
{
    EXPECT_EQ(failureOf(engine.call("op")), "gone: the zelk service isn't running");
    launch();
    EXPECT_EQ(service.calls.first().id, 1);

    service.exit(1);
    // The engine has not heard of it yet, so this is written to a dead pipe.
    EXPECT_THAT(failureOf(engine.call("op", {{"filler", QString(1'000'000, u'x')}})).toStdString(),
        testing::StartsWith("gone: "));
    EXPECT_EQ(failureOf(engine.call("op")), "gone: the zelk service isn't running");

    // Ids carry on from one process to the next, so a call to the new process cannot be confused
    // with one made to the old.
    const qint64 lastID = service.calls.last().id;
    service.calls.clear();
    restart();
    EXPECT_GT(service.calls.first().id, lastID);

    service.hold("op");
    Task<QJsonValue> waiting = engine.call("op");
    killService();
    EXPECT_EQ(failureOf(std::move(waiting)), "gone: the zelk service stopped");
}

TEST_F(Link, TheSixthExitWithoutAnUnlockIsTheLast)
{
    openVault();
    killService();
    restart();  // this unlock starts the count afresh

    // With unlock held, no relaunched process gets as far as an unlock, so nothing resets the
    // count of exits during the loop.
    service.hold("unlock");
    for (int exits = 1; exits <= 5; ++exits) {
        killService();
        ASSERT_EQ(engine.state().phase, EngineState::starting);
        restart();
    }
    // Five exits were each followed by a restart. The sixth is final: even a minute later the
    // state is still failed, with this exit's code in the message.
    killService(42);
    clock.advance(1min);
    EXPECT_EQ(engine.state(),
        EngineState(EngineState::failed,
            "the zelk service keeps stopping (exit 42). see ~/Library/Application Support/zelk/service.log"));

    service.release("unlock");
    engine.retry();
    EXPECT_TRUE(eventually([&] { return engine.state() == EngineState::ready; }));
    // One launch by openVault, one after the first kill, five in the loop and one by retry make 8,
    // all in one log that restarts add to.
    EXPECT_EQ(contentsOf(Environment::supportDir() + "/service.log").count("started"), 8);
    EXPECT_FALSE(QFile::permissions(Environment::supportDir()).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Link, AServiceThatCannotBeStartedIsAFailure)
{
    sandbox.setEnv("ZELK_BIN", "true");  // a path, not a command to look for
    engine.start();
    EXPECT_EQ(engine.state().phase, EngineState::failed);
    EXPECT_TRUE(engine.state().message.startsWith("couldn't start the zelk service: "));
}

TEST_F(Link, ASupportFolderOfAnotherUserIsAFailureThatSaysSo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give the folder to another user";
    const QString folder = sandbox.path("theirs");
    sandbox.setEnv("ZELK_HOME", folder);
    QDir().mkpath(folder);
    ASSERT_EQ(chown(QFile::encodeName(folder), 65534, 65534), 0);
    const int launches = service.launches;
    engine.start();
    EXPECT_EQ(engine.state().phase, EngineState::failed);
    EXPECT_TRUE(engine.state().message.endsWith("belongs to another user. move it away, or make it yours"));
    // The owner is checked before anything is launched, so no process ever runs with that folder.
    EXPECT_EQ(service.launches, launches);
}

TEST_F(Link, TryingAgainAfterAFailedUnlockUnlocksAgain)
{
    service.fail("unlock", "the disk is full");
    launch();
    EXPECT_EQ(engine.state(), EngineState(EngineState::failed, "the disk is full"));

    service.reply("unlock", QJsonObject());
    engine.retry();
    service.settle();
    EXPECT_EQ(engine.state().phase, EngineState::ready);
    // The process itself was fine, so retrying repeats the unlock with it instead of launching
    // another.
    EXPECT_EQ(service.launches, 1);
}
