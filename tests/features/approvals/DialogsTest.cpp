/*
 * Drives the approval dialogs as windows, by typing, pressing keys and clicking the texts that a
 * user reads. Opening one decodes JSON into its request type, shows the window and keeps the
 * unfinished reply, which the test awaits after answering. Prompts go to a fake authenticator
 * shared through the platform: with a preset answer a prompt ends by itself, and without one it
 * stays up until the test finishes it. The tests cover wording, masking, focus and keyboard use as
 * well as the replies.
 */
#include "features/approvals/browser/BrowserApprovalView.h"
#include "features/approvals/bypass/BypassConsentView.h"
#include "features/approvals/change/ChangeRequestView.h"
#include "features/approvals/command/CommandRequestView.h"
#include "features/approvals/password/MacPasswordRequestView.h"
#include "features/approvals/site/SiteApprovalView.h"
#include "kit/Kit.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Outcome = Prompt::Outcome;

namespace {

struct Dialogs : ShellTest {
    // The request type is deduced from the presenter's signature, so a test names only the
    // function and its JSON. Earlier windows are closed first because the empty prefix given to
    // awaitWindow doesn't say which window is meant.
    template <typename Request>
    Ui open(Task<QJsonObject> (*present)(Request), const QJsonObject& args)
    {
        windows.closeAll();
        reply = present(Request::decode(args));
        return Ui(awaitWindow({}));
    }

    // Moves the task out, so it can be called once for each opened dialog.
    QJsonObject answer() { return await(std::move(*reply)); }

    std::optional<Task<QJsonObject>> reply;
    FakeAuthenticator& prompts = platform.authenticator();
};

// The field must be a QLineEdit, as the result of the cast is used without a check.
bool isMasked(const Ui& dialog, const QString& field)
{
    return qobject_cast<QLineEdit*>(dialog.find(field))->echoMode() == QLineEdit::Password;
}

}  // namespace

TEST_F(Dialogs, ASiteIsAllowedByTypingItsDomainAndReturn)
{
    const Ui dialog =
        open(approveSite, R"({"agent": "Claude", "entry": "GitHub", "what": "2fa_code", "reason": "to sign in",
        "site": "gist.github.io", "domain": "github.io", "known": ["github.com", "gh.io"]})"_json);
    EXPECT_THAT(dialog.texts(),
        IsSupersetOf({"Claude wants to use your GitHub 2FA code on a new site", "to sign in", "github.com, gh.io",
            "gist.github.io",
            "only allow it if you know github.io belongs to GitHub. a lookalike site can steal the 2FA code."}));

    // One letter short of the domain, Return gives a spoken hint instead of a reply. Typing goes
    // on in the same field, so the “o” below completes github.io.
    dialog.type("github.i");
    dialog.press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isEnabled("Allow"));
    EXPECT_THAT(dialog.notices(), ElementsAre("type github.io to allow it."));
    dialog.type("o");
    // This box starts ticked. Clearing it is what turns `remember` to false in the reply and
    // limits the permission to 10 minutes.
    dialog.click("Add github.io to GitHub");
    EXPECT_TRUE(dialog.shows("allowed for the next 10 minutes only."));
    dialog.press(Qt::Key_Return);
    EXPECT_EQ(answer(), R"({"approved": true, "remember": false})"_json);
}

TEST_F(Dialogs, ANewSecretIsNowhereInTheWindowUntilItIsShown)
{
    const Ui secret = open(approveChange, R"({"change": {"field": "password", "value": "hunter2"}})"_json);
    // Twelve dots stand for the seven letters of hunter2, so the mask doesn't give away the
    // length.
    EXPECT_THAT(secret.texts(), IsSupersetOf({"New password", "••••••••••••"}));
    EXPECT_FALSE(secret.shows("hunter2"));
    EXPECT_EQ(secret.help("show the new password"), "show it");
    secret.click("show the new password");
    EXPECT_TRUE(secret.shows("hunter2"));
    secret.click("hide the new password");
    EXPECT_FALSE(secret.shows("hunter2"));
    EXPECT_FALSE(secret.shows("couldn’t check who this is"));

    // The first change had no `secret` key and was masked, while an explicit false shows the value
    // at once and without a button. In the same way, a missing `verified` gave no warning and
    // false does.
    const Ui plain = open(approveChange, R"({"verified": false, "change": {"value": "ada", "secret": false}})"_json);
    EXPECT_TRUE(plain.has("ada"));
    EXPECT_FALSE(plain.has("show the new value"));
    EXPECT_TRUE(plain.shows("couldn’t check who this is"));

    EXPECT_TRUE(open(approveChange, R"({"change": {"label": "a scanned code"}})"_json).has("a scanned code"));
}

TEST_F(Dialogs, AWrongPINIsClearedAndTheFieldTakesTheNext)
{
    openVault();
    // Without biometrics, a request with `pin` shows the PIN field instead of asking for Touch ID.
    prompts.hasBiometrics = false;
    service.on(
        "check_pin", [](const Json& args) { return QJsonObject{{"ok", args.text("pin") == "123456"}, {"left", 4}}; });

    const Ui change = open(approveChange, R"({"pin": true})"_json);
    // The letter is dropped and the seventh digit cut off, which leaves 123456.
    change.type("12x34567");
    EXPECT_EQ(change.value("6 digits"), "123456");
    change.press(Qt::Key_Return);
    EXPECT_EQ(answer(), R"({"approved": true})"_json);

    const Ui command = open(approveCommand, R"({"pin": true, "blanks": [{"name": "user"}]})"_json);
    command.type("ada");
    // The second round proves that the wrong PIN was cleared, since Allow has to be disabled again
    // at its start. Clicking “user” takes the focus away from the PIN, so the last check proves
    // that the failure brings it back.
    for (int tries = 0; tries < 2; ++tries) {
        EXPECT_FALSE(command.isEnabled("Allow"));
        command.fill("6 digits", "000000");
        command.click("user");
        command.click("Allow");
        service.settle();
        EXPECT_TRUE(command.shows("that's not the PIN. 4 tries left."));
        EXPECT_THAT(command.notices(), ElementsAre("that's not the PIN. 4 tries left."));
        EXPECT_EQ(command.focused(), "Your zelk PIN (no Touch ID on this Mac)");
    }

    // An error from the service is not a wrong PIN. The field goes away and the next Allow asks
    // for the Mac password, while what was typed into the blanks is kept.
    service.fail("check_pin", "no PIN is set");
    command.type("123456");
    command.click("Allow");
    service.settle();
    EXPECT_FALSE(command.has("6 digits"));
    EXPECT_TRUE(command.has("no PIN is set. click Allow to use the Mac password."));
    command.click("Allow");
    EXPECT_EQ(answer()["values"], QJsonArray{"ada"});
}

TEST_F(Dialogs, ACommandFollowsItsBlanksAsTheyAreFilled)
{
    const Ui dialog =
        open(approveCommand, R"({"command": "login {{user}} {{token}}", "folder": "~/code/app", "blanks": [
        {"name": "user"}, {"name": "token", "secret": true, "elsewhere": ["deploy", "b", "c"]}]})"_json);
    // As it opens, a listener hears where it would run.
    EXPECT_EQ(dialog.widget()->accessibleDescription(),
        "an agent needs you to finish `login {{user}} {{token}}` in ~/code/app.");
    dialog.type("ada");
    dialog.fill("token", "s3cret");
    EXPECT_TRUE(dialog.has("login ada ••••••"));
    EXPECT_TRUE(isMasked(dialog, "token"));
    EXPECT_EQ(dialog.help("show token"), "show it");
    dialog.click("show token");
    EXPECT_TRUE(dialog.has("login ada s3cret"));
    EXPECT_FALSE(isMasked(dialog, "token"));

    EXPECT_TRUE(dialog.has("it's saved for deploy and 2 more. zelk won't use it here unless you tick this."));
    // Reusing the saved value empties and disables the field, so that a typed value can't compete
    // with it.
    dialog.click("Use the “token” you saved");
    EXPECT_EQ(dialog.value("token"), "");
    EXPECT_FALSE(dialog.isEnabled("token"));
    dialog.click("Remember user");
    EXPECT_TRUE(dialog.has("Remember token"));

    // No preset answer keeps the prompt open, so the button can be seen while it waits.
    prompts.answer.reset();
    dialog.click("Allow");
    EXPECT_FALSE(dialog.isEnabled("Waiting…"));
    prompts.finish(Outcome::accepted);
    // The three lists run parallel to the blanks. For “user” they hold ada, remembered, not
    // reused; for “token” an empty value, not remembered, reused. The s3cret typed earlier is not
    // sent.
    EXPECT_EQ(answer(),
        R"({"approved": true, "values": ["ada", ""], "remember": [true, false], "reuse": [false, true]})"_json);
}

TEST_F(Dialogs, AFailureComesIntoViewInADialogTooTallForTheScreen)
{
    QJsonArray blanks;
    // Saved blanks count as filled, so Allow works at once although there are 40 of them to make
    // the form tall.
    for (int index = 0; index < 40; ++index)
        blanks.append(QJsonObject{{"name", QString::number(index)}, {"saved", true}});
    const Ui dialog = open(approveCommand, {{"blanks", blanks}});
    prompts.answer = Outcome::cancelled;
    dialog.click("Allow");
    // The message has to end above the Allow button, where it can be seen without scrolling.
    EXPECT_LT(
        dialog.frame("Touch ID didn't go through. try again, or Don’t Allow.").bottom(), dialog.frame("Allow").top());
}

TEST_F(Dialogs, ReturnNeverApprovesACommandBypassOrBrowser)
{
    // ASSERT_TRUE returns from the function it stands in, so this lambda must return void, and a
    // failure leaves the lambda but not the test. The limit of 20 tabs ends the loop if the focus
    // can't reach the button.
    const auto pressReturnEverywhere = [this](const Ui& dialog, const QString& button) {
        ASSERT_TRUE(dialog.isEnabled(button));
        for (int tabs = 0; tabs < 20 && dialog.focused() != button; ++tabs)
            dialog.press(Qt::Key_Tab);
        // Qt reports Return and the keypad's Enter as different keys, so each has to be tried.
        dialog.press(Qt::Key_Return);
        dialog.press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_THAT(prompts.prompts, IsEmpty()) << qPrintable(button);
        // The keyboard still has a way.
        dialog.press(Qt::Key_Space);
        // Taking the list also empties it, so the next dialog starts from no prompts.
        EXPECT_EQ(std::exchange(prompts.prompts, {}).size(), 1) << qPrintable(button);
    };

    pressReturnEverywhere(open(approveCommand, R"({"blanks": [{"name": "a", "value": "1"}]})"_json), "Allow");
    pressReturnEverywhere(open(approveBrowser, {}), "Allow");
    const Ui bypass = open(consentBypass, {});
    EXPECT_FALSE(bypass.isEnabled("Turn On"));
    // The button stays disabled until this statement is ticked. It is looked up by its start
    // because its wording depends on the entry.
    bypass.click(bypass.texts().filter("i understand").first());
    pressReturnEverywhere(bypass, "Turn On");
}

TEST_F(Dialogs, EachOpensWithTheFocusOnItsFirstControl)
{
    // The cases are functions because opening a dialog closes the one before, so each may only
    // open when its turn comes.
    const std::pair<std::function<Ui()>, QString> cases[] = {
        {[&] {
             return open(approveCommand, R"({"blanks": [{"name": "user"}, {"name": "key", "secret": true}]})"_json);
         },
            "user"},
        {[&] { return open(approveCommand, {}); }, "Don’t Allow"},
        {[&] { return open(approveChange, R"({"pin": true})"_json); }, "Not now"},
        {[&] { return open(approveBrowser, {}); }, "Don't Allow"},
        {[&] { return open(consentBypass, {}); }, "Until I turn it off"},
        {[&] {
             // This setting lasts for the rest of the test, so the case must come last. The same
             // request earlier relies on Touch ID and therefore expects “Not now”.
             prompts.hasBiometrics = false;
             return open(approveChange, R"({"pin": true})"_json);
         },
            "Your zelk PIN (no Touch ID on this Mac)"},
    };
    for (const auto& [opened, focused] : cases) {
        const Ui dialog = opened();
        EXPECT_EQ(dialog.focused(), focused) << qPrintable(dialog.texts().join(" | "));
    }
}

TEST_F(Dialogs, ThePasswordIsTypedHiddenAndCheckedOnReturn)
{
    const QString field = "the password you log into this Mac with";
    const Ui dialog = open(macPassword, R"({"command": "sudo make install"})"_json);
    EXPECT_TRUE(isMasked(dialog, field));
    EXPECT_FALSE(dialog.isEnabled("Save and Run"));
    // The line break acts as Return. The text is one letter short, and it stays in the field after
    // the failure.
    dialog.type("open sesam\n");
    EXPECT_TRUE(dialog.has("that isn't this Mac's password."));
    EXPECT_THAT(dialog.notices(), ElementsAre("that isn't this Mac's password."));

    // A held gate keeps the check unfinished, so its disabled button can be seen. The “e” typed
    // next completes the kept text to “open sesame”.
    platform.account().gate.hold();
    dialog.type("e\n");
    EXPECT_FALSE(dialog.isEnabled("Checking…"));
    platform.account().gate.release();
    EXPECT_EQ(answer(), R"({"saved": true, "password": "open sesame"})"_json);
}

TEST_F(Dialogs, BypassIsWordedForTheEntryAsTheVaultHasItNow)
{
    openVault();
    const Ui dialog = open(consentBypass, R"({"agent": "Codex", "entry": "E", "entry_id": "1", "hours": 12})"_json);
    EXPECT_THAT(dialog.texts(),
        IsSupersetOf({"Codex wants bypass for your E login", "fill it on any site they say is its login page,",
            "type it into whichever app is in front", "they never see the password or the 2FA secret"}));
    EXPECT_TRUE(dialog.help("even a fake one").startsWith("agents are told to check"));
    EXPECT_TRUE(dialog.isChecked("12 hours"));

    const std::pair<const char*, QStringList> kinds[] = {
        {"card", {"fill it into any checkout they say is the right one,", "they never see the card's number or CVC"}},
        {"note", {"agents use this one note without asking you", "hand it to scripts, if you allow scripts"}},
        {"mac", {"Codex wants bypass for your E Mac password", "run any command as root with it, through sudo"}},
    };
    // The dialog stays open while the entry changes its kind. The request names no kind, so the
    // wording has to follow the vault through `entry_id`.
    for (const auto& [kind, lines] : kinds) {
        changeEntries({QJsonObject{{"id", "1"}, {"name", "E"}, {"kind", kind}}});
        EXPECT_THAT(dialog.texts(), IsSupersetOf(lines));
        EXPECT_FALSE(dialog.shows("its login page"));
    }

    // The entry is a Mac login after the loop, hence the words about root. `value(0)` gives an
    // empty string if nothing matches, where `first()` would need a match.
    const QString statement = dialog.texts().filter("i understand an agent can run any command as root").value(0);
    dialog.click(statement);
    // Replaces the 12 hours that were asked for, so the reply has no `until`.
    dialog.click("Until I turn it off");
    dialog.click("Turn On");
    EXPECT_EQ(answer(), (QJsonObject{{"granted", true}, {"statement", statement}, {"auth", "touch_id"}}));
}

TEST_F(Dialogs, TheUsersOwnBypassIsSilentAndWaitsForEver)
{
    // With no agent named, the request counts as the user's own. Its reason isn't shown, and its
    // `expires_in` of 20 doesn't close the dialog even after a day.
    const Ui dialog = open(consentBypass, R"({"entry": "E", "reason": "nobody's", "expires_in": 20})"_json);
    EXPECT_TRUE(dialog.has("Turn on bypass for E?"));
    EXPECT_FALSE(dialog.shows("nobody's"));
    EXPECT_FALSE(dialog.shows("closes in"));
    clock.advance(24h);
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(platform.workspace().sounds, 0);
}
