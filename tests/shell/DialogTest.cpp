/*
 * Checks how a dialog opened for a service request comes to its reply. `Frame` replaces the
 * handler of service requests, so a "test" request goes through `Dialog::present` and leaves the
 * opened handle in `dialog`. A test then ends the dialog by an answer, a close, an announcement or
 * the fake clock, and reads with `results` what the scripted service received. Deadlines are exact
 * to the millisecond, because the clock moves only when advanced.
 */
#include "shell/Dialog.h"
#include "core/Strings.h"
#include "kit/Kit.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QJsonObject yes{{"approved", true}};
const QJsonObject no{{"approved", false}};

/// Answers each request of the service with a dialog in the frame that its arguments describe.
struct Frame : ShellTest {
    Frame()
    {
        // `otherwise` copies the earlier handler before the assignment replaces it, so requests
        // other than "test" are served as before.
        engine.handlers.serve = [this, otherwise = engine.handlers.serve](QString op, Json args) {
            if (op != u"test")
                return otherwise(op, args);
            // The generated identifier keeps requests apart unless a test passes `id` to make them
            // collide. `own` takes away both the sound and the default deadline.
            return Dialog::present(
                {
                    .id = args.text("id", "test-" + newUuid()),
                    .silent = args.has("own"),
                    .defaultDeadline = args.has("own") ? std::nullopt : std::optional<Duration>(290s),
                    .expiresIn = args.number("expires_in"),
                    .ask = args.text("ask"),
                    .closeGuard = guard,
                    .refusal = no,
                },
                [this](Dialog opened) {
                    dialog = opened;
                    return WindowContent{.width = 300, .body = text("may I?")};
                });
        };
        openVault();
    }

    qint64 request(const QJsonObject& args = {})
    {
        const qint64 id = service.request("test", args);
        service.settle();
        return id;
    }

    // Returns a list so that a duplicate reply would show; it is empty while the request is
    // unanswered. A reply without `result` still counts, as an empty object.
    QList<QJsonObject> results(qint64 id)
    {
        service.settle();
        QList<QJsonObject> all;
        for (const QJsonObject& reply : service.replies.values(id))
            all.append(reply["result"].toObject());
        return all;
    }

    std::shared_ptr<CloseGuard> guard = std::make_shared<CloseGuard>();
    std::optional<Dialog> dialog;
};

}  // namespace

TEST_F(Frame, EveryEndingGivesExactlyOneReply)
{
    const struct {
        const char* name;
        QJsonObject args;
        // Reads `dialog` only when it runs, after the request of the same round has filled it.
        std::function<void()> end;
        QJsonObject reply;
    } endings[] = {
        {"answer", {}, [&] { dialog->finish(yes); }, yes},
        {"close button", {}, [] { awaitWindow("test-")->close(); }, no},
        {"asked to close", {}, [&] { dialog->requestClose(); }, no},
        {"deadline", {}, [&] { clock.advance(290s); }, no},
        {"settled elsewhere", {{"ask", "a1"}}, [&] { service.announce("ask_done", {{"ask", "a1"}}); }, no},
    };
    for (const auto& [name, args, end, reply] : endings) {
        SCOPED_TRACE(name);
        const qint64 id = request(args);
        service.announce("ask_done", {{"ask", "another"}});
        EXPECT_THAT(results(id), IsEmpty());
        end();
        EXPECT_THAT(results(id), ElementsAre(reply));
        EXPECT_THAT(windows.identifiers(), IsEmpty());

        dialog->finish({{"late", true}});
        service.announce("ask_done", {{"ask", "a1"}});
        clock.advance(10min);
        EXPECT_THAT(results(id), ElementsAre(reply));
    }
    EXPECT_EQ(platform.workspace().sounds, std::ssize(endings));
}

TEST_F(Frame, TheDeadlineComesAheadOfTheServicesAndNeverAsksAboutTyping)
{
    guard->isDirty = [] { return true; };
    // The dialog closes ten seconds before the service's expiry, but not sooner than after five:
    // 100 gives 90, while 12 would give 2 and is raised to 5. A value that is no number gets the
    // default deadline.
    const std::pair<QJsonValue, Duration> deadlines[] = {{"no number", 290s}, {100, 90s}, {12, 5s}, {-1e300, 5s}};
    for (const auto& [expiresIn, deadline] : deadlines) {
        SCOPED_TRACE(deadline.count());
        const qint64 id = request({{"expires_in", expiresIn}});
        clock.advance(deadline - 1ms);
        EXPECT_EQ(windows.identifiers().size(), 1);
        clock.advance(1ms);
        // The guard reports unsaved typing, yet the refusal arrives without an alert being
        // answered.
        EXPECT_THAT(results(id), ElementsAre(no));
    }
}

TEST_F(Frame, AnEnormousExpiryIsCapped)
{
    const qint64 id = request({{"expires_in", 1e300}});
    // The cap is 24 days, or 2,073,600 seconds. Less the ten-second margin that is 2,073,590,
    // shown as 34559 minutes and 50 seconds.
    EXPECT_TRUE(Ui(awaitWindow("test-")).shows("closes in 34559:50"));
    clock.advance(10min);
    EXPECT_THAT(results(id), IsEmpty());
}

TEST_F(Frame, ADialogWithAnAskOutlastsItsCountdown)
{
    const qint64 id = request({{"ask", "a1"}, {"expires_in", 600}});
    // With an ask the full 600 seconds are shown, without the margin, and their end neither closes
    // the dialog nor refuses.
    EXPECT_TRUE(Ui(awaitWindow("test-")).shows("closes in 10:00"));
    clock.advance(20min);
    dialog->finish(yes);
    EXPECT_THAT(results(id), ElementsAre(yes));
}

TEST_F(Frame, TheUsersOwnDialogIsSilentAndPatient)
{
    const qint64 id = request({{"own", true}, {"expires_in", 20}});
    EXPECT_FALSE(Ui(awaitWindow("test-")).shows("closes in"));
    clock.advance(20min);
    EXPECT_THAT(results(id), IsEmpty());
    EXPECT_EQ(platform.workspace().sounds, 0);
}

TEST_F(Frame, ADialogThatIsAskedToCloseAnswersOnlyOnceItsGuardAgrees)
{
    guard->isDirty = [] { return true; };
    const qint64 id = request();
    dialog->requestClose();
    Ui::answerAlert("Keep Editing");
    EXPECT_THAT(results(id), IsEmpty());
    dialog->requestClose();
    Ui::answerAlert("Don't Save");
    EXPECT_THAT(results(id), ElementsAre(no));
}

TEST_F(Frame, AnIdentifierBelongsToOneRequestAtATime)
{
    const qint64 first = request({{"id", "test-only"}});
    // A copy, because `dialog` is overwritten when the third request opens its own. The old handle
    // must then leave that dialog alone, although the identifier is the same.
    const Dialog firstDialog = *dialog;
    EXPECT_THAT(results(request({{"id", "test-only"}})), ElementsAre(no));
    firstDialog.finish(yes);
    EXPECT_THAT(results(first), ElementsAre(yes));

    const qint64 third = request({{"id", "test-only"}});
    firstDialog.finish(yes);
    firstDialog.requestClose();
    EXPECT_THAT(results(third), IsEmpty());
}

TEST_F(Frame, AnAnswerNeverReachesALaterService)
{
    const qint64 id = request();
    killService();
    clock.advance(1s);
    ASSERT_TRUE(eventually([&] { return engine.state() == EngineState::ready; }));
    dialog->finish(yes);
    // Not even the refusal is sent, since the service that asked is gone.
    EXPECT_THAT(results(id), IsEmpty());
    EXPECT_THAT(windows.identifiers(), IsEmpty());
}
