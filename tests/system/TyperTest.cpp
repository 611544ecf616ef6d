/*
 * Sends texts to a fake keyboard and watches which characters arrive before something stops them.
 * Typing is paced by the clock, so a text is finished only when a test moves the time on.
 * outcome() does that and folds success and failure into one string.
 */
#include "system/Typer.h"
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Typing : testing::Test, Surroundings {
    Typing() { keyboard.inFront = FrontWindow{1, {"org.Terminal", "Terminal"}}; }

    /// The application's name, or the error's code.
    QString outcome(Task<QString> typing)
    {
        clock.advance(1s);
        try {
            return await(std::move(typing));
        } catch (const ZelkError& error) {
            return error.code;
        }
    }

    FakeKeyboard& keyboard = platform.keyboard();
    Typer typer;
};

}  // namespace

TEST_F(Typing, NothingIsTypedUnlessEveryCheckPasses)
{
    keyboard.lacking = "no key for it";
    EXPECT_EQ(outcome(Typer::type("xñ", {}, true)), "permission");
    keyboard.lacking.clear();
    EXPECT_EQ(outcome(Typer::type("x", {}, false)), "wrong_app");
    EXPECT_EQ(outcome(Typer::type("x", {"org.Term"}, false)), "wrong_app");
    // zelk's own window is refused even when it is listed and the flag is set.
    keyboard.inFront = FrontWindow{2, {applicationId, "zelk"}};
    EXPECT_EQ(outcome(Typer::type("x\n", {applicationId}, true)), "wrong_app");
    // From here the states pile up: the window is still missing when permission goes, and both are
    // when the text is empty. The codes thus show the order of the checks too: no_value before
    // permission, permission before no_app.
    keyboard.inFront.reset();
    EXPECT_EQ(outcome(Typer::type("x", {}, true)), "no_app");
    keyboard.allowed = false;
    EXPECT_EQ(outcome(Typer::type("x", {}, true)), "permission");
    EXPECT_EQ(outcome(Typer::type("", {}, true)), "no_value");
    EXPECT_TRUE(keyboard.typed.isEmpty());
}

TEST_F(Typing, TextsArriveWholeAndOneAfterTheOther)
{
    // The id matches whatever its case, and an emoji with its skin tone arrives as one piece. The
    // second text, begun at the same moment, waits for the first.
    Task<QString> first = Typer::type("a👍🏽b", {"ORG.terminal"}, false);
    Task<QString> second = Typer::type("12", {}, true);
    EXPECT_EQ(outcome(std::move(first)), "Terminal");
    EXPECT_EQ(outcome(std::move(second)), "Terminal");
    EXPECT_THAT(keyboard.typed, ElementsAre("a", "👍🏽", "b", "1", "2"));
}

TEST_F(Typing, TheRestOfATextNeverLandsInAnotherWindow)
{
    Task<QString> typing = Typer::type("secret", {}, true);
    clock.advance(8ms);
    // The application stays the same and only the window's number changes, which is enough to stop
    // the rest.
    keyboard.inFront->window = 2;
    EXPECT_EQ(outcome(std::move(typing)), "wrong_app");
    EXPECT_THAT(keyboard.typed, ElementsAre("s", "e"));
}
