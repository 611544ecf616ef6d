/*
 * Checks the small live indicators, which are a countdown, a ring, grouped codes and animations.
 * The countdown and ring tests step a fake clock through a table and compare text and colour after
 * each step. The motion tests wait in real time instead, and read pixels or counters to see what
 * moved.
 */
#include "kit/Kit.h"
#include "support/FakeClock.h"
#include "support/Ui.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

// Orange and red both have far more red than blue, while greys have about the same of each; the
// margin of 60 keeps slight tints out.
bool hasWarmColour(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qRed(picture.pixel(x, y)) > qBlue(picture.pixel(x, y)) + 60)
                return true;
        }
    }
    return false;
}

TEST(ClosesIn, RoundsUpTurnsOrangeInTheLastMinuteAndStopsAtZero)
{
    FakeClock clock;
    // The deadline lies half a second off a whole one, so each step shows the rounding. 59:59.5
    // reads 60:00, then 60.5 seconds read 1:01, 59.5 read 1:00 and 6.5 read 0:07. The last step
    // goes 53.5 seconds past the deadline, where the text stays at zero and the notice is gone.
    const Ui ui = Ui::show(ClosesIn(Clock::now().addMSecs(3'599'500)));
    const QStringList warned{"this closes in a minute or less."};
    const struct {
        Duration passes;
        QString shown;
        bool orange;
        QStringList notices;
    } steps[] = {{0s, "60:00", false, {}}, {3539s, "1:01", false, {}}, {1s, "1:00", true, warned},
        {53s, "0:07", true, warned}, {60s, "0:00", true, {}}};
    for (const auto& [passes, shown, orange, notices] : steps) {
        clock.advance(passes);
        EXPECT_THAT(ui.texts(), ElementsAre("closes in " + shown));
        EXPECT_EQ(ui.notices(), notices) << shown.toStdString();
        EXPECT_EQ(hasWarmColour(ui.picture()), orange) << shown.toStdString();
    }
}

TEST(Ring, KeepsStepWithTheWallClockAndIsRedAtTheEnd)
{
    FakeClock clock;
    const Ui ui = Ui::show(Ring(30, 34, true));
    // The steps add up: after 24.9 seconds 5.1 are left and read as 6, after 25.8 there are 4.2
    // left, which read as 5 and turn red, and at 30.0 a new period begins.
    const struct {
        Duration passes;
        QString left;
        bool red;
    } steps[] = {{0s, "30 seconds left", false}, {24'900ms, "6 seconds left", false}, {900ms, "5 seconds left", true},
        {4000ms, "1 second left", true}, {200ms, "30 seconds left", false}};
    for (const auto& [passes, left, red] : steps) {
        clock.advance(passes);
        EXPECT_TRUE(ui.shows(left)) << left.toStdString();
        EXPECT_EQ(hasWarmColour(ui.picture()), red) << left.toStdString();
    }
}

TEST(CodeText, SplitsCodesOfSixCharactersOrMore)
{
    // An odd length puts the longer half last. Three emoji are six UTF-16 units but three
    // characters, so they aren't split.
    const std::pair<QString, QString> cases[] = {{"", ""}, {"12345", "12345"}, {"123456", "123 456"},
        {"1234567", "123 4567"}, {"12345678", "1234 5678"}, {"😀😀😀", "😀😀😀"}};
    for (const auto& [code, shown] : cases)
        EXPECT_EQ(CodeText::grouped(code), shown);
}

TEST(Motion, ABeatStopsWhileItsViewIsHidden)
{
    Property<bool> shown{true};
    int beats = 0;
    int others = 0;
    const View view = text("beats").visible(shown);
    const Ui ui = Ui::show(vstack(view, text("stays")));
    Motion::whileShown(view, 1ms, [&] { ++beats; });
    Motion::whileShown(ui.find("stays"), 1ms, [&] { ++others; });
    EXPECT_TRUE(eventually([&] { return beats > 0; }));

    shown = false;
    beats = others = 0;
    // The second beat proves that time went by; without it, a count of zero could just mean that
    // too little time had passed.
    EXPECT_TRUE(eventually([&] { return others > 3; }));
    EXPECT_EQ(beats, 0);
}

TEST(Motion, AViewFadesOnlyWhenItComesOrGoesByItself)
{
    Property<bool> shown = true;
    // The outer size stays at 40 when the shape goes, so the middle pixel keeps its place.
    QWidget* slot = vstack(when(shown, [] {
        return fading(shape(Tint::black).size(40), {.spring = {.response = 0.1, .damping = 1}});
    })).size(40);
    const Ui ui = Ui::show(vstack(spacer()), QSize(40, 40));
    const auto middle = [&] { return ui.widget()->grab().toImage().pixelColor(20, 20); };
    const QColor empty = middle();
    Motion::setEnabled(true);
    // The shape arrives together with its surroundings, so it is fully black at once, without a
    // fade.
    static_cast<ViewWindow*>(ui.widget())->setContent(slot);
    static_cast<ViewWindow*>(ui.widget())->fit();
    EXPECT_EQ(middle(), QColor(Qt::black));

    shown = false;
    // The view is still painted in full just after it was switched off, and has to stay alive
    // until its fade ends.
    EXPECT_EQ(middle(), QColor(Qt::black));
    EXPECT_TRUE(eventually([&] { return middle() == empty; }));

    shown = true;
    static_cast<ViewWindow*>(ui.widget())->fit();
    EXPECT_EQ(middle(), empty);
    EXPECT_TRUE(eventually([&] { return middle() == QColor(Qt::black); }));
}

TEST(Motion, ASpringEndsExactlyOnItsTarget)
{
    const Ui ui = Ui::show(text("moves"));
    Motion::setEnabled(true);
    // Damping below 1 makes the spring swing past its target, so it equals -3 exactly only if it
    // is set to the target when it comes to rest.
    Animated value(ui.widget(), 0, {.response = 0.02, .damping = 0.5});
    value.moveTo(10);
    EXPECT_EQ(value(), 0);
    // Gives a new target before the first one is reached; the old one must not win.
    value.moveTo(-3);
    EXPECT_TRUE(eventually([&] { return value() == -3; }));
}

}  // namespace
