/*
 * Runs the whole main window over a fake service: unlocking, focus, locking, editing, the Add menu
 * and the layout. Most tests fill the vault with openSample() before showMain(), then act through
 * labels or through ui and engine directly. The page shown follows both the engine's state and the
 * route, and several tests change one while the other stays put. Holding a service call keeps a
 * passing state on screen long enough to check it.
 */
#include "features/vault/Sample.h"

#include <QTest>

using namespace zelk;
using testing::ElementsAre;

namespace {

using MainViewTest = VaultTest;

// Stands on the activity page, so finding it tells that this page is showing.
constexpr auto activityLine = "everything your agents do with zelk.";
// The name by which the tests find the key field, not a key.
constexpr auto keyField = "XXXXX-XXXXX-XXXXX-XXXXX-XXXXX";

TEST_F(MainViewTest, TheRecoveryKeyOpensTheVaultAndAWrongOneStaysTyped)
{
    service.fail("unlock", "wrong", "unlock_failed");
    const Ui main = showMain();
    EXPECT_TRUE(main.has("in progress"));
    launch();
    // Sets the state by hand, so the page asks for a key without a real failure first.
    engine.state = {EngineState::needsKey, "enter your recovery key."};

    // Named by what it asks for; after a try, its outcome is spoken too.
    EXPECT_EQ(main.focused(), "enter your recovery key.");
    // Nine characters are too few; the tenth, typed next, enables the button.
    main.fill(keyField, "123456789");
    EXPECT_FALSE(main.isEnabled("Open vault"));
    main.type("0");
    // The answer is held back so that "Opening…" can be seen; release() then lets the refusal
    // through.
    service.hold("unlock");
    main.click("Open vault");
    EXPECT_FALSE(main.isEnabled("Opening…"));
    service.settle();
    service.release("unlock");
    service.settle();
    EXPECT_TRUE(main.shows("that key doesn't open the vault."));
    EXPECT_THAT(main.notices(), ElementsAre("that key doesn't open the vault."));
    // The typed key has to stay, since a mistake in it is easier to mend than to type it all
    // again.
    EXPECT_EQ(main.value(keyField), "1234567890");

    service.reply("unlock", QJsonObject());
    main.click("Open vault");
    service.settle();
    EXPECT_TRUE(main.shows(activityLine));
}

TEST_F(MainViewTest, EveryPageStartsWithTheSearchFocusedAndAnEditWithTheName)
{
    openSample();
    const Ui main = showMain();
    EXPECT_EQ(main.focused(), "Search");
    for (const Route& route : {Route(Route::trash), Route(Route::activity)}) {
        ui.go(route);
        EXPECT_EQ(main.focused(), "Search");
    }
    // A row is named by its entry's name and username. Choosing one moves the focus to the
    // sidebar, not into the page.
    main.click("Forge, ada");
    EXPECT_EQ(main.focused(), "Sidebar");
    main.click("Edit");
    EXPECT_EQ(main.focused(), "Name");
    // Then to what stands where the name was.
    main.press(Qt::Key_Escape);
    EXPECT_EQ(main.focused(), "forge.example");
}

TEST_F(MainViewTest, TryingAgainStartsAfresh)
{
    engine.state = {EngineState::failed, "it broke"};
    const Ui main = showMain();
    EXPECT_TRUE(main.shows("it broke"));
    // Without the hold, the new attempt could finish before the progress is checked.
    service.hold("unlock");
    main.click("Try Again");
    EXPECT_TRUE(main.has("in progress"));
}

TEST_F(MainViewTest, LockingTakesARevealedSecretAwayAndUnlockingReturnsToThePage)
{
    openSample();
    service.reply("secret", "hunter2");
    const Ui main = showMain();
    main.click("Forge, ada");
    main.click("show (Touch ID)");
    service.settle();
    // Makes sure the secret was on screen at all; otherwise the checks that it is gone would prove
    // nothing.
    ASSERT_TRUE(main.shows("hunter2"));

    await(engine.lock());
    EXPECT_TRUE(main.shows("zelk is locked"));
    // Names count as well as secrets: a locked window shows neither the entry nor its row.
    EXPECT_FALSE(main.shows("hunter2") || main.shows("Forge") || main.has("Forge, ada"));

    main.click("Unlock");
    // Unlocking takes a few turns of the event loop, so this waits for the page to return. The
    // route outlived the lock, but the revealed secret must not.
    ASSERT_TRUE(eventually([&] { return main.has("Edit"); }));
    EXPECT_EQ(platform.authenticator().reasons().last(), "unlock itself");
    EXPECT_FALSE(main.shows("hunter2"));
}

TEST_F(MainViewTest, AnEditorThatWentWithTheServiceIsNotAskedAboutOrSaved)
{
    openSample();
    const Ui main = showMain();
    await(ui.startEdit(std::nullopt, Kind::note));
    main.type("typed");
    // Only an editor with changes raises the question that the next step relies on.
    ASSERT_TRUE(ui.guardian.isDirty());

    // The question is up when the page goes.
    auto going = ui.go(Route::trash);
    killService();
    // The answer comes after the editor is gone, so "Save" must neither find something to save nor
    // send an upsert. The next go() then passes without a question.
    Ui::answerAlert("Save");
    EXPECT_FALSE(ui.guardian.save);
    EXPECT_TRUE(main.has("in progress"));
    EXPECT_TRUE(await(ui.go(Route::trash)));
    EXPECT_THAT(service.argsOf("upsert"), ElementsAre());
}

TEST_F(MainViewTest, AMissingEntryShowsActivityUntilItIsListedAgain)
{
    openSample();
    const Ui main = showMain();
    main.click("Forge, ada");
    // The route still points at the missing entry, and only the page falls back to activity.
    // Listing the entry again brings it back without a click.
    changeEntries({});
    EXPECT_TRUE(main.shows(activityLine));
    changeEntries(sampleEntries());
    EXPECT_FALSE(main.shows(activityLine));
    EXPECT_TRUE(main.has("Edit"));
}

TEST_F(MainViewTest, AddOpensTheOneMacPasswordAndIsAbsentDuringAnEdit)
{
    openSample();
    const Ui main = showMain();
    main.click("Add");
    // The sample already has a Mac password, so the item opens that one. Once the entries are
    // gone, it becomes "New Mac Password…" and starts an edit.
    EXPECT_THAT(Ui::menuTitles(),
        ElementsAre("New Login…", "New Card…", "New Key…", "New Secure Note…", "Remember a Value…", "Mac Password", "-",
            "Import Logins and 2FA Codes…"));
    Ui::choose("Mac Password");
    EXPECT_EQ(ui.route().id, "mac");
    EXPECT_TRUE(main.has("Add"));
    main.click("Edit");
    EXPECT_FALSE(main.has("Add"));
    main.click("Cancel");

    changeEntries({});
    main.click("Add");
    Ui::choose("New Mac Password…");
    EXPECT_TRUE(main.has("New Mac password"));
    EXPECT_FALSE(main.has("Add"));
}

TEST_F(MainViewTest, TheSidebarIsDraggedWithinItsLimits)
{
    const Ui main = showMain();
    // 350 lies within the limits and is taken as it is; 900 is held at 400 and 20 at 260.
    for (const auto& [to, expected] : {std::pair(350, 350), {900, 400}, {20, 260}}) {
        QWindow* window = main.widget()->windowHandle();
        // The press has to land on the sidebar's edge, which moves with each round, so its width
        // is read afresh.
        QTest::mousePress(window, Qt::LeftButton, {}, {main.frame("Sidebar").width(), 300});
        QTest::mouseMove(window, {to, 300});
        QTest::mouseRelease(window, Qt::LeftButton, {}, {to, 300});
        EXPECT_EQ(main.frame("Sidebar").width(), expected);
    }
}

TEST_F(MainViewTest, OddEntriesLeaveTheLayoutAlone)
{
    QJsonArray entries;
    // An empty name, one of 200,000 letters, one that looks like markup, and one with two lines of
    // right-to-left text, all of a kind the app doesn't know. The id is the name's first letter,
    // so the first entry has an empty id.
    for (const QString& name : {QString(), QString(200'000, u'W'), QString("<b>a & b</b>"), QString("مرحبا\nשלום")})
        entries.append(QJsonObject{{"id", name.left(1)}, {"name", name}, {"kind", "passport"}, {"policy", "auto"}});
    // Adds the first entry a second time, so that two rows share one id.
    entries.append(entries.first());
    openVault(entries);
    const Ui main = Ui::show(MainView(), QSize(760, 520));
    for (const Entry& entry : engine.entries()) {
        ui.route = {Route::entry, entry.id};
        // Draws the page first, so that the sizes below are those of a finished layout.
        main.picture();
        EXPECT_EQ(main.widget()->size(), QSize(760, 520));
        // The row is found by its literal text, so the tags must not be read as formatting. Its
        // size has to stay the same whichever entry is open.
        EXPECT_EQ(main.frame("<b>a & b</b>").size(), QSize(260, 42));
        EXPECT_TRUE(main.widget()->rect().contains(main.frame("Add")));
    }
}

}  // namespace
