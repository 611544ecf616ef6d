/*
 * Moves a value towards a target along a damped spring, and runs periodic callbacks for widgets
 * while they are shown. `m_run` serves only as a clock: its ticks call `advance`, which simulates
 * the spring up to the current time, and `jumpTo` ends a run and resets its state.
 */
#include "kit/style/Motion.h"

#include "kit/layout/Events.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <map>
#include <numbers>

namespace zelk {
namespace {

bool motionEnabled = true;

/// One timer for all who beat at its interval. It lives, and so runs, only while somebody holds it.
std::shared_ptr<QTimer> metronome(Duration interval)
{
    static std::map<Duration, std::weak_ptr<QTimer>> running;
    auto timer = running[interval].lock();
    if (!timer) {
        running[interval] = timer = std::make_shared<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        timer->start(interval);
    }
    return timer;
}

}  // namespace

Duration Spring::settlingTime() const
{
    // In milliseconds: a response of 0.22 with damping 0.85 gives 1200 × 0.22 / 0.85, about 311.
    // Damping above 1 does not shorten it.
    return Duration(qRound(1200 * response / std::min(damping, 1.)));
}

Animated::Animated(QWidget* widget, double initial, Spring spring)
    : m_widget(widget)
    , m_spring(spring)
    , m_value(initial)
    , m_target(initial)
{
    m_run.setStartValue(0.);
    m_run.setEndValue(1.);
    QObject::connect(&m_run, &QVariantAnimation::valueChanged, [this] { advance(); });
}

void Animated::moveTo(double target)
{
    if (!motionEnabled || !m_widget->isVisible())
        return jumpTo(target);
    if (target == m_target)
        return;
    m_target = target;
    // Starting a running animation does nothing, so a new target in mid-run keeps clock and speed
    // and only extends the duration: after 120 ms, a settling time of 311 makes it 431. After a
    // stop, `m_elapsed` is 0.
    m_run.setDuration(m_elapsed + int(m_spring.settlingTime().count()));
    m_run.start();
}

void Animated::jumpTo(double target)
{
    m_run.stop();
    m_speed = 0;
    m_elapsed = 0;
    m_value = m_target = target;
}

void Animated::advance()
{
    if (m_run.state() != QAbstractAnimation::Running)
        return;
    // The spring only approaches its target, so the end of the run sets it exactly.
    if (m_run.currentTime() >= m_run.duration() || !m_widget->isVisible())
        return jumpTo(m_target);

    constexpr double step = 0.001;
    const double frequency = 2 * std::numbers::pi / m_spring.response;
    double value = m_value.peek();
    // One step per millisecond, however far apart the frames are: a frame after 16 ms takes 16
    // steps. The speed is updated before the value that uses it, which keeps the oscillation
    // stable.
    for (; m_elapsed < m_run.currentTime(); ++m_elapsed) {
        m_speed += step * frequency * (frequency * (m_target - value) - 2 * m_spring.damping * m_speed);
        value += step * m_speed;
    }
    m_value = value;
}

void Motion::setEnabled(bool enabled)
{
    // Read at the next `moveTo`; a run under way still finishes, and `whileShown` keeps beating.
    motionEnabled = enabled;
}

bool Motion::isEnabled()
{
    return motionEnabled;
}

void Motion::whileShown(QWidget* widget, Duration interval, std::function<void()> beat)
{
    onShownChange(
        widget, [=, timer = std::shared_ptr<QTimer>(), connection = QMetaObject::Connection()](bool shown) mutable {
            // Disconnecting first keeps a repeated "shown" from doubling the beat. Letting go of
            // the timer stops it once no other widget holds it.
            QObject::disconnect(connection);
            timer = shown ? metronome(interval) : nullptr;
            if (timer)
                connection = timer->callOnTimeout(widget, beat);
        });
}

}  // namespace zelk
