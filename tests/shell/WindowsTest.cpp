/*
 * Checks the registry of windows, which are opened, found and closed by identifier. `open` shows a
 * window with a body of adjustable height and a fixed footer, lets the layout settle and returns
 * the widget registered under the identifier. The tests then change `height`, advance the fake
 * clock or close the window, and compare its geometry, the notices, the alerts and the counters
 * that the callbacks raise.
 */
#include "kit/Kit.h"
#include "kit/controls/Notice.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

#include <QScreen>

using namespace zelk;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Registry : ShellTest {
    /// A window with a body as tall as `height`, whose closings are counted.
    QWidget* open(WindowOptions options, const QString& words = "body")
    {
        // Taken before `options` is moved away, as the lookup at the end still needs it.
        const QString id = options.id;
        options.onClose = [this] { ++closings; };
        windows.show(std::move(options), [&] {
            // The body is built anew when `height` changes, after `open` has returned, so `words`
            // is captured by copy.
            const auto block = [=](int tall) { return text(words).height(tall); };
            return WindowContent{.width = 300,
                .body = vstack(switchOn([this] { return height(); }, block)),
                .footer = SoftButton("Last").height(40)};
        });
        Ui::settle();
        return windows.window(id);
    }

    std::shared_ptr<CloseGuard> dirtyGuard()
    {
        return std::make_shared<CloseGuard>(CloseGuard{[] { return true; }, [this] { ++saves; }});
    }

    // Runs before the fixture is destroyed, so the windows are closed while the fields that their
    // callbacks and bodies use still exist.
    void TearDown() override { windows.closeAll(); }

    Property<int> height = 100;
    int closings = 0;
    int saves = 0;
};

}  // namespace

TEST_F(Registry, AWindowThatTheDesktopMinimisesComesBack)
{
    QWidget* window = open({.id = "dialog", .floating = true});
    window->showMinimized();
    EXPECT_TRUE(eventually([&] { return !window->isMinimized(); }));
}

TEST_F(Registry, AnIdentifierThatIsOpenKeepsItsFirstWindow)
{
    QWidget* first = open({.id = "import", .title = "Import"});
    // The later options are dropped as a whole: the window outlives the five seconds, and its
    // close below raises no question in spite of the dirty guard.
    EXPECT_EQ(open({.id = "import", .title = "Other", .closesIn = 5s, .closeGuard = dirtyGuard()}, "other"), first);
    clock.advance(1min);
    EXPECT_THAT(Ui(first).texts(), ElementsAre("body", "Last"));

    first->close();
    windows.close("import");
    EXPECT_THAT(windows.identifiers(), IsEmpty());
    EXPECT_EQ(closings, 1);
}

TEST_F(Registry, OnlyDialogsFloatAndStayOutOfTheTaskBar)
{
    QWidget* import = open({.id = "import"});
    QWidget* dialog = open({.id = "site-1", .floating = true});
    EXPECT_FALSE(import->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_THAT(platform.workspace().outOfTaskBar, ElementsAre(dialog));
}

TEST_F(Registry, ADialogThatTheDesktopCantKeepAboveStaysInTheTaskBar)
{
    platform.workspace().keepsWindowsAbove = false;
    QWidget* dialog = open({.id = "site-1", .floating = true});
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_THAT(platform.workspace().outOfTaskBar, IsEmpty());
}

TEST_F(Registry, AWindowFollowsItsContentAtItsLowerEdge)
{
    QWidget* window = open({.id = "a"});
    const QRect first = window->geometry();
    EXPECT_EQ(first.width(), 300);

    // Growth is measured from the first height, with the body at 100: 160 gives 60 and 11 gives
    // -89. Going on to 10 moves nothing more. The top edge and the width stay put throughout.
    for (const auto& [content, growth] : {std::pair{160, 60}, {11, -89}, {10, -89}, {100, 0}}) {
        height = content;
        Ui::settle();
        EXPECT_EQ(window->geometry(), first.adjusted(0, 0, 0, growth)) << content;
    }
}

TEST_F(Registry, ContentTallerThanTheScreenLeavesTheFooterOnIt)
{
    QWidget* window = open({.id = "a"});
    height = 5000;
    Ui::settle();
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // The body has to give way, not the footer, which must remain within the window.
    EXPECT_TRUE(window->rect().contains(Ui(window).frame("Last")));
}

TEST_F(Registry, ADeadlineClosesOnlyItsOwnWindow)
{
    EXPECT_TRUE(Ui(open({.id = "a", .closesIn = 90s})).shows("closes in 1:30"));
    windows.close("a");
    // The new window has the identifier of one closed with 90 seconds left, and that old countdown
    // must not reach it.
    EXPECT_FALSE(Ui(open({.id = "a"})).shows("closes in"));
    clock.advance(1h);
    EXPECT_THAT(windows.identifiers(), ElementsAre("a"));
}

TEST_F(Registry, AListenerHearsInAnotherWindowThatADialogsTimeRanOut)
{
    const Ui other(open({.id = "main", .title = "zelk"}));
    open({.id = "a", .title = "Run a command", .closesIn = 90s});
    clock.advance(89s);
    EXPECT_THAT(other.notices(), IsEmpty());
    clock.advance(1s);
    EXPECT_THAT(windows.identifiers(), ElementsAre("main"));
    EXPECT_THAT(other.notices(), ElementsAre("Run a command closed: its time ran out."));
    clock.advance(announcementLifetime);
    EXPECT_THAT(other.notices(), IsEmpty());
}

TEST_F(Registry, UnsavedTypingIsAskedAboutWhenTheUserCloses)
{
    QWidget* window = open({.id = "a", .closeGuard = dirtyGuard()});
    window->close();
    // The second way of closing joins the question already up, so one answer settles both.
    windows.requestClose("a");
    EXPECT_THAT(Ui::answerAlert("Keep Editing"),
        Contains("are you sure you want to leave without saving? what you typed here will be lost."));
    EXPECT_FALSE(Ui::alertIsUp()) << "asked twice";

    window->close();
    Ui::answerAlert("Save");
    EXPECT_EQ(saves, 1);
    // Save runs the guard's action but leaves the window open; closing it takes another request.
    EXPECT_EQ(closings, 0);

    window->close();
    Ui::answerAlert("Don't Save");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(Ui::alertIsUp());
}

TEST_F(Registry, TheDeadlineTakesAnOpenQuestionWithIt)
{
    open({.id = "a", .closesIn = 5s, .closeGuard = dirtyGuard()})->close();
    ASSERT_TRUE(Ui::alertIsUp());
    clock.advance(5s);
    // The same identifier is opened again to show that the old question doesn't carry over to the
    // new window.
    open({.id = "a"});
    EXPECT_FALSE(Ui::alertIsUp());
    EXPECT_EQ(closings, 1);
    EXPECT_THAT(windows.identifiers(), ElementsAre("a"));
}

TEST_F(Registry, SnapshotsStayInTheirFolder)
{
    // The folder `browser-` exists so that the identifier below would resolve if used as a path:
    // from `shots/browser-`, two steps up lead out of `shots`. Its slashes must become underscores
    // instead.
    const QDir folder(QFileInfo(sandbox.write("shots/browser-/keep", {})).absolutePath() + "/..");
    sandbox.setEnv("ZELK_SNAPSHOT_DIR", sandbox.path("shots"));
    // Not a number, so the default delay of one second applies to this window. The next window
    // takes 0.25 seconds, which is why its picture alone exists after 999 ms.
    sandbox.setEnv("ZELK_SNAPSHOT_DELAY", "soon");
    const QSize size = open({.id = "import"})->size();
    sandbox.setEnv("ZELK_SNAPSHOT_DELAY", "0.25");
    open({.id = "browser-/../../escaped"});

    clock.advance(999ms);
    EXPECT_THAT(folder.entryList({"*.png"}), ElementsAre("browser-_.._.._escaped.png"));
    clock.advance(1ms);
    EXPECT_EQ(QImage(folder.filePath("import.png")).size(), size);
}
