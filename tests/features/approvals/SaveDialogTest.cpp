/*
 * Drives the dialog that a save request opens, from the request's JSON through typing, clicks and
 * keys to the JSON reply. The fixture starts the request as a task and keeps it, because it stays
 * unfinished while the dialog is open. Each test therefore opens the dialog, acts on the window
 * found by its title, brings it to an end and then awaits the reply. Declining, expiry and the end
 * of the ask all give the same bare answer, with saved false.
 */
#include "features/approvals/save/SaveRequestView.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

#include <QLineEdit>

namespace zelk {
namespace {

const QJsonObject notSaved{{"saved", false}};

struct SaveDialogTest : ShellTest {
    // The one vault entry is an imported code, so picking Imported in the dialog gives its id,
    // "code", as otp_from.
    SaveDialogTest() { openVault({QJsonObject{{"id", "code"}, {"name", "Imported"}, {"library", true}}}); }

    Ui open(QJsonObject args = {})
    {
        args["name"] = "Forge";
        args["agent"] = "codex";
        pending.emplace(saveRequest(SaveRequest::decode(args)));
        return Ui::window("Save for codex");
    }

    // Moves the task out, so it can be awaited once for each open; the next open puts a new task
    // in its place.
    QJsonObject reply() { return await(std::move(*pending)); }

    std::optional<Task<QJsonObject>> pending;
};

TEST_F(SaveDialogTest, SavesALoginWithItsSecondFactor)
{
    const Ui dialog = open({{"site", "forge.example"}, {"username", "ada"}, {"needs", QJsonArray{"password", "2fa"}},
        {"note", "to push"}});
    EXPECT_TRUE(dialog.shows("codex needs your Forge login") && dialog.shows("to push"));
    dialog.type("hunter2");

    const auto* field = qobject_cast<QLineEdit*>(dialog.find("password"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    dialog.click("show the password");
    EXPECT_EQ(field->displayText(), "hunter2");
    EXPECT_EQ(field->font().family(), monospacedFamily());

    // Return saves nothing while no second factor is chosen; once Imported is picked, the same key
    // saves.
    dialog.press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isEnabled("Save"));
    dialog.click("Imported");
    dialog.press(Qt::Key_Return);
    const QJsonObject patch{{"name", "Forge"}, {"policy", "auto"}, {"sites", QJsonArray{"forge.example"}},
        {"apps", QJsonArray()}, {"username", "ada"}, {"password", "hunter2"}, {"otp_from", "code"}, {"two_factor", ""}};
    EXPECT_EQ(reply(), (QJsonObject{{"saved", true}, {"patch", patch}}));
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(SaveDialogTest, AsksOnlyForWhatIsNeededAndClosesAtOnceWhileUntouched)
{
    const struct {
        QJsonArray needs;
        bool password, code;
        QString focused;
    } cases[] = {
        {{}, true, false, "Password"}, {{"2fa"}, false, true, "Authenticator app"}, {{"pin"}, false, false, "Not now"}};
    // An empty needs list counts as asking for the password, while "pin" leaves the form with
    // nothing to fill in, so Save is enabled from the start.
    for (const auto& [needs, password, code, focused] : cases) {
        const Ui dialog = open({{"needs", needs}, {"username", "ada"}});
        EXPECT_EQ(dialog.has("email or username"), password);
        EXPECT_EQ(dialog.focused(), focused);
        EXPECT_EQ(dialog.has("Authenticator app"), code);
        EXPECT_EQ(dialog.isEnabled("Save"), !password && !code);
        dialog.press(Qt::Key_Escape);
        EXPECT_EQ(reply(), notSaved);
    }
}

TEST_F(SaveDialogTest, AsksBeforeWhatWasTypedIsLost)
{
    Ui dialog = open({{"needs", QJsonArray{"password", "2fa"}}});
    dialog.type("hunter2");
    for (const char* answer : {"Keep Editing", "Save"}) {  // it cannot be saved without the code
        dialog.click("Not now");
        Ui::answerAlert(answer);
        EXPECT_EQ(dialog.value("password"), "hunter2");
    }
    dialog.click("No 2FA");
    dialog.widget()->close();
    Ui::answerAlert("Save");
    EXPECT_EQ(reply()["patch"].toObject()["password"], "hunter2");

    dialog = open();
    dialog.type("hunter2");
    dialog.press(Qt::Key_Escape);
    Ui::answerAlert("Don't Save");
    EXPECT_EQ(reply(), notSaved);
}

TEST_F(SaveDialogTest, EndsWithoutAQuestionAtItsDeadlineOrWithItsAsk)
{
    Ui dialog = open({{"expires_in", 600}});
    dialog.type("hunter2");
    // Ten of the 600 seconds are still left here, yet the dialog has ended: it closes a little
    // before the request expires.
    clock.advance(590s);
    EXPECT_EQ(reply(), notSaved);

    dialog = open({{"ask", "a1"}, {"needs", QJsonArray{"password", "2fa"}}});
    EXPECT_TRUE(dialog.shows("closes in 14:50"));
    dialog.type("hunter2");
    dialog.click("Scan QR");
    dialog.click("Use the camera");
    // An hour is far past the 14:50 shown, but this dialog belongs to an ask and stays, camera
    // included, until askDone names that ask.
    clock.advance(1h);
    EXPECT_TRUE(dialog.isOpen() && platform.camera().running());
    windows.askDone("a1");
    EXPECT_EQ(reply(), notSaved);
    Ui::settle();
    EXPECT_FALSE(platform.camera().running());
}

}  // namespace
}  // namespace zelk
