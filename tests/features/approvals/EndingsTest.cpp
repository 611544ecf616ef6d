/*
 * Runs the dialogs through the service, from a request to the reply that goes back for it. A table
 * describes each one's arguments, window, deadline, way to agree and expected replies, and the
 * parameterized tests put each row through the same endings: agreeing, refusing, closing, running
 * out of time, a finished ask and a lost service. The fixture remembers the id of the latest
 * request and collects its replies as a list, so a missing or second answer shows up. The
 * remaining tests cover how commands are displayed and what happens to repeated requests.
 */
#include "features/approvals/ServiceDialogs.h"
#include "kit/Kit.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

#include <QScreen>

using namespace zelk;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A dialog as the service and the user meet it.
struct Case {
    const char* name;
    QString op;
    QJsonObject args;
    // What the window's identifier starts with. For the browser and the password it is the whole
    // identifier.
    QString prefix;
    QString title;
    // How long the dialog waits before it refuses by itself, when the request has no `expires_in`.
    std::chrono::seconds deadline;
    // If true, an `ask` in the request takes the place of the deadline, and the dialog ends with
    // `no` when that ask is announced as done. If false, `ask` is ignored.
    bool takesAsk;
    /// All that the user does to say yes.
    void (*agree)(const Ui&);
    QJsonObject yes;
    QString refusalButton;
    QJsonObject no;
};

// googletest finds this overload by the argument's namespace. Its output becomes part of the
// test's name, so names must be unique and made of letters, digits and underscores.
void PrintTo(const Case& dialog, std::ostream* out)
{
    *out << dialog.name;
}

void clickAllow(const Ui& dialog)
{
    dialog.click("Allow");
}

// Must match the dialog's statement to the letter, because it is both the text that is clicked and
// the `statement` in the reply. It holds for an entry called E that the dialog words as a login.
const QString consent = "i understand an agent can use my E login anywhere without asking me, "
                        "and an agent that's been tricked could hand it to the wrong site.";

QList<Case> everyDialog()
{
    // Shared by the rows that reply this way. Only changes and commands add `declined` to a
    // refusal; the others have refusals of their own. The command appears twice because having
    // blanks raises its deadline from 290 to 890 seconds.
    const QJsonObject approved{{"approved", true}};
    const QJsonObject declined{{"approved", false}, {"declined", true}};
    return {
        {"save", "save_dialog", R"({"agent": "A", "existing": {"id": "1", "name": "E", "has_password": true}})"_json,
            "request-", "Save for A", 890s, true, [](const Ui& dialog) { dialog.press(Qt::Key_Return); },
            R"({"saved": true, "patch": {"id": "1", "username": ""}})"_json, "Not now", R"({"saved": false})"_json},
        {"site", "approve_site", R"({"entry": "E", "site": "a.com"})"_json, "site-", "New site for E", 290s, false,
            [](const Ui& dialog) { dialog.type("a.com\n"); }, R"({"approved": true, "remember": true})"_json,
            "Don't Allow", R"({"approved": false, "remember": false})"_json},
        {"change", "approve", R"({"entry": "E", "change": {}})"_json, "change-", "Change E", 290s, true,
            [](const Ui& dialog) { dialog.press(Qt::Key_Return); }, approved, "Not now", declined},
        {"command", "approve_command", {}, "command-", "Run a command", 290s, true, clickAllow, approved, "Don’t Allow",
            declined},
        {"blanks", "approve_command", R"({"blanks": [{"name": "a", "value": "1"}]})"_json, "command-", "Run a command",
            890s, true, clickAllow,
            R"({"approved": true, "values": ["1"], "remember": [false], "reuse": [false]})"_json, "Don’t Allow",
            declined},
        {"password", "mac_password", {}, "mac-password", "Mac Password", 260s, false,
            [](const Ui& dialog) { dialog.type("open sesame\n"); },
            R"({"saved": true, "password": "open sesame"})"_json, "Not Now", R"({"saved": false})"_json},
        {"bypass", "consent_bypass", R"({"entry": "E", "agent": "A"})"_json, "bypass-", "Bypass for E", 290s, false,
            [](const Ui& dialog) {
                dialog.click(consent);
                dialog.click("Turn On");
            },
            {{"granted", true}, {"auth", "touch_id"}, {"statement", consent}}, "Cancel", R"({"granted": false})"_json},
        {"browser", "approve_browser", R"({"name": "B", "bundle": "org.b"})"_json, "browser-org.b", "Allow B", 170s,
            false, clickAllow, approved, "Don't Allow", R"({"approved": false})"_json},
    };
}

struct Served : ShellTest {
    Served()
    {
        // `value()` throws when there is no dialog for the request, so tests that go through the
        // service must ask for one that exists.
        engine.handlers.serve = [](QString op, Json args) { return openDialogFor(op, args).value(); };
        openVault();
    }

    /// Of all the replies to a request so far.
    QList<QJsonObject> results(qint64 request)
    {
        service.settle();
        QList<QJsonObject> all;
        // Keeps each reply to the request, not just the last, so that ElementsAre fails if a
        // dialog answers twice.
        for (const QJsonObject& reply : service.replies.values(request))
            all.append(reply["result"].toObject());
        return all;
    }
};

struct EveryDialog : Served, testing::WithParamInterface<Case> {
    /// With `more` over the dialog's own arguments.
    Ui open(const QJsonObject& more = {})
    {
        QJsonObject args = it.args;
        for (const QString& key : more.keys())
            args[key] = more[key];
        return openWith(args);
    }

    Ui openWith(QJsonObject args)
    {
        // An approval without a change object has no dialog, so one is put in where the arguments
        // lack it or hold another type.
        if (it.op == "approve" && !args["change"].isObject())
            args["change"] = QJsonObject();
        id = service.request(it.op, args);
        return Ui(awaitWindow(it.prefix));
    }

    void expectEndedWith(const QJsonObject& reply)
    {
        EXPECT_THAT(results(id), ElementsAre(reply));
        EXPECT_THAT(windows.identifiers(), IsEmpty());
    }

    // Leaves both kinds of check unfinished: prompts such as Touch ID, and the comparison of a
    // typed Mac password.
    void holdChecks()
    {
        platform.authenticator().answer.reset();
        platform.account().gate.hold();
    }

    // Finishes the prompts on screen one by one before letting the password check go on. The loop
    // relies on a finished prompt leaving the screen.
    void passChecks()
    {
        while (!platform.authenticator().onScreen().isEmpty())
            platform.authenticator().finish(Prompt::Outcome::accepted);
        platform.account().gate.release();
    }

    const Case& it = GetParam();
    // The latest request, overwritten by each open. A test that still needs an earlier one must
    // copy it first.
    qint64 id = 0;
};

/// Every key that any dialog reads, all with one value.
QJsonObject allKeys(const QJsonValue& value)
{
    QJsonObject args;
    // `bundle` is missing because it is part of a window's identifier and has to keep its known
    // value. `change` is missing because it must be an object, which openWith supplies.
    for (const char* key : {"entry", "entry_id", "entry_kind", "site", "domain", "known", "agent", "reason", "what",
             "action", "prompt", "field", "value", "label", "secret", "sites", "apps", "folder", "verified", "pin",
             "command", "why", "blanks", "hours", "name", "team", "signer", "path", "note", "username", "app", "needs",
             "existing", "expires_in"})
        args[key] = value;
    return args;
}

/// With the text everywhere that a dialog shows one.
QJsonObject allTexts(const QString& text)
{
    // The plain text is right for simple keys, but those that hold lists or objects need their own
    // shape, or the text in them would not be drawn. `secret` is false so that the new value isn't
    // masked.
    QJsonObject args = allKeys(text);
    args["change"] = QJsonObject{{"field", text}, {"value", text}, {"secret", false}};
    args["known"] = args["sites"] = QJsonArray{text};
    args["blanks"] = QJsonArray{QJsonObject{{"name", text}, {"elsewhere", QJsonArray{text}}}};
    return args;
}

}  // namespace

// The empty first argument means no prefix, so tests are named like EachEndingGivesOneReply/save.
INSTANTIATE_TEST_SUITE_P(, EveryDialog, testing::ValuesIn(everyDialog()), testing::PrintToStringParamName());

TEST_P(EveryDialog, EachEndingGivesOneReply)
{
    const Ui first = open();
    EXPECT_EQ(first.widget()->windowTitle(), it.title);
    // A screen reader reads a dialog's question as it opens.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first.widget())->role(), QAccessible::Dialog);
    // Being longer than the title, the description must say more than the title alone.
    EXPECT_GT(first.widget()->accessibleDescription().size(), it.title.size());
    EXPECT_TRUE(first.widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(platform.workspace().sounds, 1);
    it.agree(first);
    expectEndedWith(it.yes);

    // Agreeing may have asked for a check. Clearing the list lets the last of the refusals below
    // prove that none of them did.
    platform.authenticator().prompts.clear();
    open().click(it.refusalButton);
    expectEndedWith(it.no);
    open().press(Qt::Key_Escape);
    expectEndedWith(it.no);
    open().widget()->close();
    expectEndedWith(it.no);
    EXPECT_THAT(platform.authenticator().prompts, IsEmpty());

    // Two ways to get a deadline: the dialog's own, or 90 seconds from an `expires_in` of 100,
    // which leaves 10 to spare.
    for (const auto& [args, deadline] : {std::pair(QJsonObject(), it.deadline), {{{"expires_in", 100}}, 90s}}) {
        open(args);
        // Stops one second short, where there must be no reply yet, and then steps exactly onto
        // the deadline.
        clock.advance(deadline - 1s);
        EXPECT_THAT(results(id), IsEmpty());
        clock.advance(1s);
        expectEndedWith(it.no);
    }
}

TEST_P(EveryDialog, EndsWithItsAskOnlyIfItTakesOne)
{
    // With the checks held, agreeing leaves a prompt on the screen, so the end of the ask has to
    // withdraw that as well as close the window.
    holdChecks();
    const Ui dialog = open({{"ask", "a1"}, {"expires_in", 600}});
    if (it.takesAsk) {
        // The 600 seconds are shown as a countdown, but an hour later the dialog is still waiting,
        // since the ask decides when it ends.
        EXPECT_TRUE(dialog.shows("closes in 10:00"));
        clock.advance(1h);
        EXPECT_THAT(results(id), IsEmpty());
        if (it.op != "save_dialog")  // the only one of them without a prompt to withdraw
            it.agree(dialog);
    }
    service.announce("ask_done", {{"ask", "a1"}});
    EXPECT_EQ(results(id), it.takesAsk ? QList{it.no} : QList<QJsonObject>());
    EXPECT_EQ(dialog.isOpen(), !it.takesAsk);
    EXPECT_THAT(platform.authenticator().onScreen(), IsEmpty());
}

TEST_P(EveryDialog, ACheckThatPassesAfterTheRefusalChangesNothing)
{
    holdChecks();
    const Ui dialog = open();
    it.agree(dialog);
    // A dialog that needs no check has already answered and closed, so there is nothing to refuse
    // and its reply is `yes`. One that waits for a check is refused while the check is still
    // running.
    const bool checking = dialog.isOpen();
    if (checking)
        dialog.click(it.refusalButton);
    const qint64 refused = id;

    // It must not answer the next request either, whose window may have the same identifier.
    const Ui next = open();
    passChecks();
    EXPECT_THAT(results(refused), ElementsAre(checking ? it.no : it.yes));
    EXPECT_THAT(results(id), IsEmpty());
    EXPECT_TRUE(next.isOpen());
}

TEST_P(EveryDialog, AnswersNobodyOnceItsServiceHasGone)
{
    const Ui dialog = open();
    killService();
    // The service is started again once the test clock has moved on. The dialog is still open, but
    // its request belonged to the first launch and can no longer be answered.
    clock.advance(1s);
    ASSERT_TRUE(eventually([&] { return service.launches == 2 && engine.state() == EngineState::ready; }));
    it.agree(dialog);
    EXPECT_THAT(results(id), IsEmpty());
    // A login is stored by the service that runs now instead, and the window stays to say so.
    const bool stores = it.op == "save_dialog";
    EXPECT_EQ(dialog.isOpen(), stores);
    EXPECT_EQ(service.argsOf("upsert").size(), stores ? 1 : 0);
}

TEST_P(EveryDialog, OpensWhateverTheArgumentsAndKeepsItsButtonsOnTheScreen)
{
    // Each part would change if it were not taken literally: Qt reads tags as rich text and & as a
    // shortcut mark, and QString::arg replaces %1 and %2.
    const QString markup = "<b>x</b> &amp; &y %1 %2";
    QJsonArray manyBlanks;
    for (int index = 0; index < 60; ++index)
        manyBlanks.append(QJsonObject{{"name", QString::number(index)}});
    const QString endless = QString("word ").repeated(20'000);
    // Starts with no arguments and values of the wrong type. Then come markup, 3000 wide letters
    // without a place to break the line, 100,000 characters of words, and 60 blanks.
    const QJsonObject inputs[] = {{}, allKeys(QJsonArray{1, "a"}), allKeys(-1e300), allKeys(true), allTexts(markup),
        allTexts(QString(3000, u'W')), {{"agent", "A"}, {"command", endless}, {"reason", endless}, {"why", endless}},
        {{"blanks", manyBlanks}}};

    for (QJsonObject args : inputs) {
        // The browser's window is found by its bundle, so that has to survive the odd arguments.
        args["bundle"] = it.args["bundle"];
        const Ui dialog = openWith(args);
        const QWidget* window = dialog.widget();
        if (args["agent"] == markup)
            EXPECT_TRUE(dialog.shows(markup));
        EXPECT_LE(window->width(), 560);
        // However large the content, the window must fit on the screen and the refusal button
        // inside the window. Clicking it then proves that it still works.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()));
        EXPECT_TRUE(window->rect().contains(dialog.frame(it.refusalButton)));
        dialog.click(it.refusalButton);
        expectEndedWith(it.no);
    }
}

TEST_F(Served, ACommandCannotBeMadeToReadAsAnother)
{
    // Drawn as they are, the first would be reversed and the second would end in a comment.
    const QJsonObject args{{"command", "echo \u202esl;\u202c\nls\r#; rm\tx"}};
    // Line breaks and tabs stay as they are. The direction marks and the carriage return are spelt
    // out by their code points, so they can't affect how the rest is read.
    const QString shown = "echo <U+202E>sl;<U+202C>\nls<U+000D>#; rm\tx";
    service.request("mac_password", args);
    EXPECT_TRUE(Ui(awaitWindow("mac-password")).shows(shown));

    service.request("approve_command", args);
    const Ui dialog(awaitWindow("command-"));
    EXPECT_TRUE(dialog.shows(shown));
    dialog.click("Allow");
    // The system prompt quotes only the first line of the command, in the same spelt-out form.
    EXPECT_THAT(platform.authenticator().reasons(), ElementsAre("let an agent run `echo <U+202E>sl;<U+202C>`"));
    windows.closeAll();
}

TEST_F(Served, AVeryLongCommandCanBeReadToItsEnd)
{
    // Makes 12,500 lines of 8 characters, 100,000 in all, before the last words.
    const QString command = QString("echo a;\n").repeated(12'500) + "the end";
    for (const char* op : {"approve_command", "mac_password"}) {
        service.request(op, {{"command", command}});
        const Ui dialog(awaitWindow({}));
        auto* shown = dynamic_cast<TextElement*>(dialog.find(command));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->shownText().endsWith("the end"));

        ScrollView* scroller = enclosingScrollView(shown);
        EXPECT_EQ(scroller->height(), 180);
        // Any offset past the end is brought back to the end, so the bottom of the visible part
        // must then reach the bottom of the text.
        scroller->setOffset(unbounded);
        EXPECT_GE(scroller->viewport(shown).bottom(), shown->rect().bottom());
        windows.closeAll();
    }
}

TEST_F(Served, ASecondRequestForThePasswordOrTheSameBrowserIsRefusedAtOnce)
{
    const QJsonObject browser{{"bundle", "org.b"}};
    // The two browsers have different bundles, so both may wait at once. Only a repeat of the same
    // bundle is refused.
    const qint64 waiting[] = {service.request("mac_password"), service.request("approve_browser", browser),
        service.request("approve_browser", {{"bundle", "org.other"}})};
    EXPECT_THAT(results(service.request("approve_browser", browser)), ElementsAre(R"({"approved": false})"_json));
    EXPECT_THAT(results(service.request("mac_password")), ElementsAre(R"({"saved": false})"_json));

    EXPECT_THAT(windows.identifiers(), ElementsAre("browser-org.b", "browser-org.other", "mac-password"));
    // The password window was opened before the browsers, so it is the second request that brings
    // it to the front.
    EXPECT_TRUE(eventually([&] { return windows.window("mac-password")->isActiveWindow(); }));
    for (const qint64 request : waiting)
        EXPECT_THAT(results(request), IsEmpty());
}

TEST_F(Served, AnApprovalWithoutAChangeHasNoDialog)
{
    // A string in place of the change object gives an empty result, not a dialog with nothing in
    // it.
    EXPECT_FALSE(openDialogFor("approve", R"({"change": "yes"})"_json));
}
