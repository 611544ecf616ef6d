/*
 * Schedules actions through whichever clock is alive. `sleep` rests on `after`, and `after` on
 * `every`, which bounds the interval before the shared clock's `repeat` takes it.
 */
#include "core/Clock.h"

#include "core/Outstanding.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zelk {

Timer Clock::after(QObject* owner, Duration delay, std::function<void()> action)
{
    const auto timer = std::make_shared<Timer>();
    *timer = every(owner, delay, [timer, action = std::move(action)] {
        // Cancelled before the action runs, so an action that spins an event loop can't be called
        // a second time by the repeating timer.
        timer->cancel();
        action();
    });
    return *timer;
}

Timer Clock::every(QObject* owner, Duration interval, std::function<void()> action)
{
    return Timer(shared().repeat(owner, std::clamp(interval, 0ms, longestDelay), std::move(action)));
}

OneShot<> Clock::sleep(Duration delay)
{
    const OneShot<> done;
    after(lifetime(), delay, outstanding([done] { done.resolve(); }));
    return done;
}

Duration Clock::seconds(double count)
{
    // Put as a negation so that NaN also ends here.
    if (!(count > 0))
        return 0ms;
    // The cap comes before the rounding, which keeps `llround` in range: 1.5 gives 1500 ms.
    return Duration(std::llround(std::min(count * 1000, double(longestDelay.count()))));
}

QDateTime SystemClock::currentTime() const
{
    return QDateTime::currentDateTimeUtc();
}

QObject* SystemClock::repeat(QObject* owner, Duration interval, std::function<void()> action)
{
    auto* timer = new QTimer(owner);
    timer->setTimerType(Qt::PreciseTimer);  // a coarse one may be 5 % off, which is 14 s of a dialog's deadline
    timer->callOnTimeout(timer, std::move(action));
    timer->start(interval);
    return timer;
}

}  // namespace zelk
