/*
 * Measures the kit's widgets by themselves: the processor share of visible countdowns, the timer
 * events left once they are hidden, and the time to build a page or wrap a long text. The first
 * two let an event loop run for a fixed span and report a value of their own. The last two put new
 * content into one window in each iteration and report the time.
 */
#include "bench/Figure.h"
#include "kit/Kit.h"
#include "support/Ui.h"

#include <QTest>

using namespace zelk;

namespace {

struct TimerCounter final : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts timer events and, by returning false, lets each go on to its receiver.
        fired += event->type() == QEvent::Timer;
        return false;
    }

    int fired = 0;
};

/// Showing and hiding bring work of their own: the first painting, and a timer of Qt's for the focus.
void letWindowSettle()
{
    QTest::qWait(500);
}

View countdowns()
{
    Views rows{ClosesIn(Clock::now().addSecs(290)), Ring(30, 34, true)};
    for (int row = 0; row < 20; ++row)
        rows.append(hstack(text("an entry"), spacer(), CodeText("418215", 13), Ring(30, 14)));
    return vstack({.margins = 12}, rows).width(260);
}

void shownCountdowns(benchmark::State& state)
{
    // Made before countdowns() reads Clock::now(), and destroyed after the window.
    const SystemClock clock;
    const Ui ui = Ui::show(countdowns());
    letWindowSettle();
    double percent = 0;
    for (auto _ : state)
        percent = corePercent(3s);
    valueFigure(state, "21 rings and a countdown on screen", percent, 3, "% of a core");
}
BENCHMARK(shownCountdowns)->Iterations(1);

void hiddenCountdowns(benchmark::State& state)
{
    const SystemClock clock;
    Motion::setEnabled(true);
    const Ui ui = Ui::show(vstack(countdowns(), LiveDot(Tint::orange), spinner()));
    ui.widget()->hide();
    letWindowSettle();
    TimerCounter counter;
    // On the application, the filter sees the events of all objects in the main thread. It is
    // installed only after the wait, which leaves out the timers of showing and hiding.
    qApp->installEventFilter(&counter);
    // Called for its event loop alone; the percentage is dropped.
    for (auto _ : state)
        corePercent(2s);
    // One timer ends the measurement.
    valueFigure(state, "wake-ups from hidden rings, countdowns and pulses", counter.fired - 1, 0, "in 2 s");
}
BENCHMARK(hiddenCountdowns)->Iterations(1);

void buildPage(benchmark::State& state)
{
    Property<QString> value{"octocat"};
    const Ui ui = Ui::show({}, QSize(640, 900));
    for (auto _ : state) {
        Views rows;
        for (int row = 0; row < 20; ++row) {
            rows.append(Row(
                "Label", hstack(text(value).lineLimit(1), spacer(), IconButton("eye", "show", {}), SoftButton("Edit")))
                    .padding(14, 6));
        }
        static_cast<ViewWindow*>(ui.widget())->setContent(scrollView(Card(rows)));
        Ui::settle();
    }
    timeFigure(state, "a page of 100 views, built, arranged and painted", 30);
}
BENCHMARK(buildPage);

void longText(benchmark::State& state)
{
    // 27 characters repeated 3,700 times make 99,900.
    const QString words = QString("some words of a long note, ").repeated(3'700);
    const Ui ui = Ui::show({}, QSize(640, 900));
    for (auto _ : state) {
        static_cast<ViewWindow*>(ui.widget())->setContent(scrollView(text(words).selectable()));
        Ui::settle();
    }
    timeFigure(state, "a text of 100,000 characters, wrapped and painted", 100);
}
BENCHMARK(longText);

}  // namespace
