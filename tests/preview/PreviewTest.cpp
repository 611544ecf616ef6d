/*
 * Plays preview steps against a small vault and checks the pages they open, the pictures they save
 * and the lines they write to stderr. Time is a fake clock, so a step moves on only when the test
 * advances it. The steps are run either singly through PreviewRun or as a comma-separated list
 * from the environment, and their pictures land in a folder of the sandbox.
 */
#include "preview/PreviewRun.h"
#include "support/ShellWorld.h"

#include <QDir>

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Preview : ShellTest {
    Preview()
    {
        openVault(R"([{"id": "code", "name": "Code", "library": true}, {"id": "login", "name": "../A"},
            {"id": "plain", "name": "P", "kind": "value"}, {"id": "hidden", "name": "H", "kind": "value", "secret": true},
            {"id": "card", "name": "C", "kind": "card"}])"_jsonArray);
        QDir().mkdir(folder);
        sandbox.setEnv("ZELK_SNAPSHOT_DIR", folder);
        // A step finds its window by this object name.
        mainWindow.setObjectName("main");
        mainWindow.show();
    }

    /// Runs the steps to their end and gives the lines that they wrote.
    QStringList run(const QString& steps)
    {
        sandbox.setEnv("ZELK_PREVIEW", steps);
        testing::internal::CaptureStderr();
        const Task<> running = preview();
        // The limit of 500 turns, 50 seconds on the fake clock, ends the loop when a step never
        // finishes. What was written until then is still returned.
        for (int turn = 0; turn < 500 && !running.isReady(); ++turn) {
            clock.advance(100ms);
            service.settle();
        }
        return QString::fromStdString(testing::internal::GetCapturedStderr()).split(u'\n').filter("preview: ");
    }

    // Hidden files are listed as well, so a picture whose name starts with a dot would not go
    // unnoticed.
    QStringList pictures() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    const QString folder = sandbox.path("pictures");
    QWidget mainWindow;
};

}  // namespace

TEST_F(Preview, AStepShowsItsPageWhenThePictureIsTakenAndLeavesNoEditOpen)
{
    const std::tuple<const char*, Route, bool> cases[] = {{"entry", {Route::entry, "login"}, false},
        {"code", {Route::entry, "code"}, false}, {"value", {Route::entry, "hidden"}, false},
        {"plain-value", {Route::entry, "plain"}, false}, {"edit-value", {Route::entry, "hidden"}, true},
        {"entry:C", {Route::entry, "card"}, false}, {"edit-login", {Route::entry, "code"}, true},
        {"trash", Route::trash, false}, {"new-Card", Route::trash, false},
        {"typed--card-back", Route::newEntry, false}};
    const PreviewRun run({engine.entries(), "GitHub", false}, folder);
    // The route and the editing flag are those expected while the picture is still pending. The
    // unknown kind in new-Card leaves the page of the step before it, the trash.
    for (const auto& [step, route, editing] : cases) {
        const Task<> running = run.perform(step);
        EXPECT_EQ(ui.route(), route) << step;
        EXPECT_EQ(ui.editing(), editing) << step;
        // Enough time for the picture and the tidying up after it, which closes the edit or the
        // new entry.
        clock.advance(1700ms);
        EXPECT_TRUE(running.isReady() && pictures().contains(QString(step) + ".png")) << step;
        EXPECT_FALSE(ui.editing() || ui.route() == Route::newEntry) << step;
    }
    EXPECT_EQ(ui.previewDraft->value("focus"), "cvc");
}

TEST_F(Preview, UnknownStepsLeaveNoTraceAndNoPictureLeavesTheFolder)
{
    // Names must match exactly, in case and spaces, and empty steps are skipped. In the last one
    // each slash becomes an underscore, which keeps the picture inside the folder.
    EXPECT_TRUE(run(",Main, main,typed-,typed-cards,,entry:/../../out").isEmpty());
    EXPECT_THAT(pictures(), ElementsAre("entry:_.._.._out.png"));

    // A hidden window does not count as found; the message lists it with its name, title and
    // visibility.
    mainWindow.hide();
    mainWindow.setWindowTitle("say \"hi\"");
    EXPECT_THAT(run("main"), ElementsAre(R"(preview: no window for main among ["main/say \"hi\"/false"])"));
}

TEST_F(Preview, WithdrawnAsksCloseTheirDialogAndTheirPrompt)
{
    // Without a prepared answer the prompt stays open until the step withdraws it.
    platform.authenticator().answer.reset();
    EXPECT_THAT(run("askdone"),
        ElementsAre("preview: save window before: shown",
            R"(preview: save window after: closed, replied ["saved": false])",
            R"(preview: touch id prompt replied ["approved": false])"));
    EXPECT_TRUE(service.replies.isEmpty());
}
