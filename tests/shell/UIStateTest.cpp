/*
 * Checks how navigation treats an edit in progress. `ui.guardian` tells whether there is unsaved
 * typing and how to save it; while it is dirty, leaving the page raises an alert, and the task
 * returned by `go` yields whether the move happened. `type` stands in for typing by installing a
 * guardian that is always dirty and counts its saves.
 */
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;
using testing::Contains;

namespace {

struct Navigation : ShellTest {
    void type()
    {
        ui.guardian = {[] { return true; }, [this] { ++saves; }};
    }

    const Entry github{.id = "e1", .name = "GitHub"};
    const Route githubPage{Route::entry, "e1"};
    int saves = 0;
};

}  // namespace

TEST_F(Navigation, ANewEntryReturnsToThePageBeforeTheFirstOne)
{
    await(ui.go(Route::trash));
    await(ui.startEdit(std::nullopt, Kind::card));
    // The second new entry must not record the first one's page as the place to return to.
    await(ui.startEdit(std::nullopt, Kind::note));
    EXPECT_EQ(ui.route(), Route::newEntry);
    EXPECT_EQ(ui.newKind(), Kind::note);
    EXPECT_FALSE(ui.editing());
    EXPECT_EQ(mainOpenings, 2);

    ui.doneEditing();
    EXPECT_EQ(ui.route(), Route::trash);
}

TEST_F(Navigation, AnEditWithoutChangesIsLeftWithoutAQuestion)
{
    await(ui.startEdit(github));
    EXPECT_EQ(ui.route(), githubPage);
    EXPECT_TRUE(ui.editing());

    EXPECT_TRUE(await(ui.go(Route::activity)));
    EXPECT_FALSE(ui.editing());
}

TEST_F(Navigation, OnlyDontSaveLeavesUnsavedChanges)
{
    await(ui.startEdit(github));
    type();
    EXPECT_TRUE(await(ui.go(githubPage))) << "the page that is shown";

    // The order matters: the first two answers keep the edit open for the next round. Save calls
    // the guardian once but does not navigate, so that `go` yields false too.
    for (const QString button : {"Keep Editing", "Save", "Don't Save"}) {
        EXPECT_EQ(ui.route(), githubPage);
        EXPECT_TRUE(ui.editing());
        Task<bool> going = ui.go(Route::trash);
        EXPECT_FALSE(await(ui.go(Route::activity))) << "one question at a time";
        EXPECT_THAT(Ui::answerAlert(button),
            Contains("are you sure you want to leave without saving? what you typed will be lost."));
        EXPECT_EQ(await(std::move(going)), button == u"Don't Save");
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ui.route(), Route::trash);
    EXPECT_FALSE(ui.editing());
    // `type` installed a guardian that is always dirty, so a false here means that leaving
    // replaced it.
    EXPECT_FALSE(ui.guardian.isDirty());
}

TEST_F(Navigation, KeepingTheEditStartsNoOtherButStillRevealsTheWindow)
{
    await(ui.startEdit(std::nullopt, Kind::key));
    type();
    mainOpenings = 0;

    ui.startEdit(std::nullopt, Kind::card);
    Ui::answerAlert("Keep Editing");
    EXPECT_EQ(ui.newKind(), Kind::key);
    EXPECT_EQ(mainOpenings, 0);

    ui.reveal(githubPage);
    Ui::answerAlert("Keep Editing");
    EXPECT_EQ(ui.route(), Route::newEntry);
    EXPECT_EQ(mainOpenings, 1);
}
