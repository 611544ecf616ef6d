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

double Spring::progress(double seconds) const
{
    const double phase = 2 * std::numbers::pi * seconds / response;
    if (damping >= 1)
        return 1 - std::exp(-phase) * (1 + phase);
    const double swing = std::sqrt(1 - damping * damping);
    return 1 - std::exp(-damping * phase) * (std::cos(swing * phase) + damping / swing * std::sin(swing * phase));
}

Duration Spring::settlingTime() const
{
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
    m_run.setDuration(int(spring.settlingTime().count()));
    QObject::connect(&m_run, &QVariantAnimation::valueChanged, [this] {
        if (m_run.currentTime() >= m_run.duration() || !m_widget->isVisible())
            jumpTo(m_target);
        else
            m_value = std::lerp(m_start, m_target, m_spring.progress(m_run.currentTime() / 1000.));
    });
}

void Animated::moveTo(double target)
{
    if (!motionEnabled || !m_widget->isVisible())
        return jumpTo(target);
    if (target == m_target)
        return;
    m_run.stop();
    m_start = m_value.peek();
    m_target = target;
    m_run.start();
}

void Animated::jumpTo(double target)
{
    m_run.stop();
    m_value = m_target = target;
}

void Motion::setEnabled(bool enabled)
{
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
            QObject::disconnect(connection);
            timer = shown ? metronome(interval) : nullptr;
            if (timer)
                connection = timer->callOnTimeout(widget, beat);
        });
}

}  // namespace zelk
