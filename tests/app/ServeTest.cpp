/*
 * Plays the service's side of the conversation: a fake service sends requests and events to the
 * launched app, and the tests check the replies, prompts, dialogs and notices that follow.
 * `result` and `error` send a request and wait for its reply. Where something must happen in
 * between, a test keeps the id from `service.request` and asks for the reply later. Several tests
 * make the service exit, and they move the fake clock by hand to bring on the restart.
 */
#include "support/AppWorld.h"
#include "support/QRPicture.h"
#include "support/ShellWorld.h"

#include <QBuffer>

using namespace zelk;
using testing::ElementsAre;
using testing::IsEmpty;
using Outcome = Prompt::Outcome;

namespace {

struct Serving : AppTest {
    Serving() { launch(); }

    // Suits only requests that get their reply without further help. One that needs typing, or
    // time on the fake clock, must be sent with `service.request` so that the test can act while
    // it is open.
    QJsonObject result(const QString& op, const QJsonObject& args = {})
    {
        return service.resultOf(service.request(op, args));
    }
    QJsonValue error(const QString& op, const QJsonObject& args = {})
    {
        return service.replyTo(service.request(op, args)).value("error");
    }

    FakeAuthenticator& authenticator = platform.authenticator();
};

QJsonObject badRequest(const QString& message)
{
    return {{"code", "bad_request"}, {"message", message}};
}

}  // namespace

TEST_F(Serving, APlainApprovalIsOnePrompt)
{
    // With no arguments the reason falls back to "an agent" and "?". In the second row `prompt`
    // replaces the whole reason, and a `change` that is no object does no harm. Its `ask` is a
    // number and doesn't count, so cancelling gives a plain refusal, while the text "a1" in the
    // third row adds `declined`.
    const struct {
        QJsonObject args;
        Outcome outcome;
        QString reason;
        QJsonObject reply;
    } cases[] = {
        {{}, Outcome::accepted, "let an agent use it for ?", R"({"approved": true})"_json},
        {R"({"change": "no object", "prompt": "go on", "ask": 7})"_json, Outcome::cancelled, "go on",
            R"({"approved": false})"_json},
        {R"({"agent": "claude", "entry": "GitHub", "action": "copy its password", "ask": "a1"})"_json,
            Outcome::cancelled, "let claude copy GitHub’s password", R"({"approved": false, "declined": true})"_json},
    };
    for (const auto& [args, outcome, reason, reply] : cases) {
        authenticator.answer = outcome;
        EXPECT_EQ(result("approve", args), reply);
        EXPECT_EQ(authenticator.reasons().last(), reason);
    }
}

TEST_F(Serving, AnAskThatIsSettledElsewhereLosesItsPromptAndItsNotice)
{
    // Leaves the prompt unanswered, so that it is still on screen when the ask is settled
    // elsewhere.
    authenticator.answer.reset();
    const qint64 id = service.request("approve", {{"ask", "a1"}});
    service.announce("ask", {{"ask", "a1"}, {"id", "a1"}});
    service.settle();
    ASSERT_EQ(authenticator.onScreen().size(), 1);
    ASSERT_EQ(platform.notifications().shown.size(), 1);

    service.announce("ask_done", {{"ask", "a1"}});
    // The reply has no `declined`, which sets an ask settled elsewhere apart from one that the
    // user turned down.
    EXPECT_EQ(service.resultOf(id), R"({"approved": false})"_json);
    EXPECT_THAT(authenticator.onScreen(), IsEmpty());
    EXPECT_THAT(platform.notifications().shown, IsEmpty());
}

TEST_F(Serving, TheDialogsOfAServiceThatExitsGoUnlessTheyHoldTyping)
{
    service.request("save_dialog");
    // This typing is what saves the dialog below. The two opened after it hold none.
    Ui(awaitWindow("request-")).type("half a passw");
    service.request("approve_command", {{"ask", "a1"}});
    service.request("mac_password");
    awaitWindow("mac-password");

    service.exit(1);
    await(Engine::shared().callQuietly("ping"));  // fails once the exit is noticed
    // The restart waits on the fake clock, so it doesn't come until the time is moved.
    clock.advance(1s);
    ASSERT_TRUE(eventually([&] { return Engine::shared().state() == EngineState::ready; }));
    // One window is left, the one with the half-typed password; those for the command and the Mac
    // password are gone.
    EXPECT_THAT(Windows::shared().identifiers(),
        ElementsAre(testing::Truly([](const QString& id) { return id.startsWith("request-"); })));

    // The same kind of dialog can be opened again by the new service, so the one that was taken
    // away left nothing behind that blocks it.
    const qint64 id = service.request("mac_password");
    Ui(awaitWindow("mac-password")).type("open sesame\n");
    EXPECT_TRUE(service.resultOf(id)["saved"].toBool());
}

TEST_F(Serving, TheLastExitEndsTheDialogsToo)
{
    Engine& engine = Engine::shared();
    service.hold("unlock");  // so that no unlock starts the count of exits afresh
    // The first five exits, 0 to 4, are each followed by a new launch. The sixth is the last: the
    // engine goes to `failed`, and the dialog opened just before that exit has to go as well.
    for (int exits = 0; exits < 6; ++exits) {
        // Taken before the exit, so that any rise afterwards is the restart.
        const int launches = service.launches;
        if (exits == 5) {
            service.request("mac_password");
            awaitWindow("mac-password");
        }
        service.exit(1);
        await(engine.callQuietly("ping"));  // fails once the exit is noticed
        clock.advance(1s);
        // The last round has no launch to wait for, so only the earlier ones wait.
        ASSERT_TRUE(exits == 5 || eventually([&] { return service.launches > launches; }));
    }
    EXPECT_EQ(engine.state().phase, EngineState::failed);
    EXPECT_THAT(Windows::shared().identifiers(), IsEmpty());
}

TEST_F(Serving, ALoginTypedWhileTheServiceRestartsIsStoredByTheNextOneOrSaidToBeLost)
{
    const qint64 asked = service.request("save_dialog",
        {{"name", "Forge"}, {"agent", "codex"}, {"expires_in", 20}, {"site", "forge.example"},
            {"username", "ada@example.test"}});
    const Ui dialog(awaitWindow("request-"));
    dialog.type("hunter2");
    service.exit(1);
    await(Engine::shared().callQuietly("ping"));  // fails once the exit is noticed
    // Saving while no service runs must keep the dialog and its typing, and say that nothing was
    // stored.
    dialog.press(Qt::Key_Return);
    EXPECT_TRUE(dialog.shows("nothing was saved: the zelk service isn't running."));
    EXPECT_FALSE(dialog.shows("closes in"));

    clock.advance(11s);  // past the deadline, which was the service's
    ASSERT_TRUE(eventually([&] { return Engine::shared().state() == EngineState::ready; }));
    ASSERT_TRUE(dialog.isOpen());
    // This time a service is running but refuses, so the dialog has to show that service's own
    // reason in place of the earlier one.
    service.fail("upsert", "the disk is full", "io");
    dialog.click("Save");
    EXPECT_TRUE(eventually([&] { return dialog.shows("nothing was saved: the disk is full."); }));

    service.reply("upsert", QJsonObject{{"id", "new"}, {"name", "Forge"}});
    dialog.click("Save");
    EXPECT_TRUE(eventually([&] { return dialog.shows("saved in your vault."); }))
        << testing::PrintToString(dialog.texts());
    EXPECT_FALSE(dialog.shows("nothing was saved"));
    // What is stored joins the typed password with the request's details. The single `site`
    // becomes a list, while `agent` and `expires_in` aren't passed on.
    const QJsonObject patch{{"name", "Forge"}, {"policy", "auto"}, {"sites", QJsonArray{"forge.example"}},
        {"apps", QJsonArray()}, {"username", "ada@example.test"}, {"password", "hunter2"}};
    EXPECT_EQ(service.argsOf("upsert").last(), (QJsonObject{{"patch", patch}}));
    // Once the entry is stored there is nothing left to decline, so "Done" takes the place of "Not
    // now".
    EXPECT_TRUE(dialog.has("Done") && !dialog.has("Not now"));
    dialog.press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isOpen());
    service.settle();
    // The service that asked is gone, and its successor never sent this id, so no reply may go out
    // for it.
    EXPECT_FALSE(service.replies.contains(asked));
}

TEST_F(Serving, TryingAgainLeavesTheDialogsOfAServiceThatStillRuns)
{
    Engine& engine = Engine::shared();
    // Only the unlocking fails here. The service keeps running, unlike in the tests that call
    // `exit`.
    service.fail("unlock", "the disk is full");
    engine.retry();
    service.settle();
    ASSERT_EQ(engine.state(), EngineState(EngineState::failed, "the disk is full"));
    const qint64 id = service.request("mac_password");
    const Ui dialog(awaitWindow("mac-password"));

    service.reply("unlock", QJsonObject());
    // The state goes from failed to ready without an exit in between, so the dialog still belongs
    // to the running service and must stay usable.
    engine.retry();
    service.settle();
    ASSERT_EQ(engine.state(), EngineState::ready);
    ASSERT_TRUE(dialog.isOpen());
    dialog.type("open sesame\n");
    EXPECT_TRUE(service.resultOf(id)["saved"].toBool());
}

TEST_F(Serving, OnlyALockedVaultPromptsToUnlock)
{
    // The vault is open at this point, so the answer comes without a prompt. The two reasons at
    // the end belong to the later requests alone.
    EXPECT_EQ(result("unlock"), R"({"unlocked": true})"_json);
    await(Engine::shared().lock());
    // Cancelling leaves the vault locked, which is why the next request prompts again.
    authenticator.answer = Outcome::cancelled;
    EXPECT_EQ(result("unlock"), R"({"unlocked": false})"_json);
    authenticator.answer = Outcome::accepted;
    EXPECT_EQ(result("unlock", {{"agent", "codex"}}), R"({"unlocked": true})"_json);
    EXPECT_THAT(authenticator.reasons(),
        ElementsAre("unlock itself, because an agent wants to use it", "unlock itself, because codex wants to use it"));
}

TEST_F(Serving, TextIsTypedOnlyWhereItIsAllowed)
{
    platform.keyboard().inFront = FrontWindow{.application = {"org.example.Term", "Term"}};
    // `any` must be a real true: the text "yes" doesn't count, and the application in front isn't
    // in the list.
    EXPECT_EQ(error("type_text", R"({"text": "x", "apps": ["other"], "any": "yes"})"_json)["code"], "wrong_app");
    EXPECT_THAT(platform.keyboard().typed, IsEmpty());

    // The first row allows the application by its identifier, where "term" matches "Term"
    // regardless of case. The second names none and relies on `any`.
    for (const QJsonObject& args :
        {R"({"text": "x", "apps": ["org.example.term"]})"_json, R"({"text": "y", "any": true})"_json}) {
        const qint64 id = service.request("type_text", args);
        service.settle();
        // Typing needs time on the fake clock, so the id is kept and the time moved before the
        // reply is read.
        clock.advance(1s);
        EXPECT_EQ(service.resultOf(id), R"({"app": "Term"})"_json);
    }
    EXPECT_THAT(platform.keyboard().typed, ElementsAre("x", "y"));
}

TEST_F(Serving, CodesAreReadFromAPictureOrTheScreen)
{
    QBuffer png;
    qrPicture("in a file").save(&png, "PNG");
    EXPECT_EQ(result("decode_qr", {{"png", QString(png.data().toBase64())}}), R"({"payloads": ["in a file"]})"_json);
    // Sound Base64 that holds no picture gives an empty list, not an error.
    EXPECT_EQ(result("decode_qr", {{"png", "dGV4dA=="}}), R"({"payloads": []})"_json);
    // Only strict Base64 text passes. Refused are null, a number, missing padding, a line break,
    // the URL alphabet with "-" and "_", and more text after the padding.
    for (const QJsonValue& bad : R"([null, 5, "dGV4dA", "dGV4\ndA=", "dG-_", "dA==dA=="])"_jsonArray)
        EXPECT_EQ(error("decode_qr", {{"png", bad}}), badRequest("no image")) << qPrintable(bad.toString());

    platform.screens().pictures = {qrPicture("on the screen")};
    EXPECT_EQ(result("scan_screen"), R"({"payloads": ["on the screen"]})"_json);
    // The picture is still set, so the error comes from the missing permission and not from an
    // empty screen.
    platform.screens().allowed = false;
    EXPECT_EQ(error("scan_screen")["code"], "permission");
}

TEST_F(Serving, AnUnknownOperationIsNamedAsItWasSent)
{
    // Operations are told apart by case, so this isn't `approve`, and the message repeats the name
    // unchanged.
    EXPECT_EQ(error("Approve"), badRequest("the app doesn't know `Approve`"));
    EXPECT_EQ(error(""), badRequest("the app doesn't know ``"));
    EXPECT_THAT(authenticator.prompts, IsEmpty());
}
