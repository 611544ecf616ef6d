// The time and every delay of the product's, behind one object that a test advances by hand.
#pragma once

#include "core/Shared.h"
#include "core/Task.h"

#include <QDateTime>
#include <QPointer>

#include <chrono>
#include <functional>

namespace zelk {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

/// A handle on a scheduled action. Dropping it does not cancel the action; its owner's end does.
class Timer {
public:
    Timer() = default;
    explicit Timer(QObject* token)
        : m_token(token)
    {
    }

    bool active() const { return !m_token.isNull(); }
    void cancel() { delete m_token; }

private:
    QPointer<QObject> m_token;
};

class Clock : public Shared<Clock> {
public:
    virtual ~Clock() = default;

    /// The current time, in UTC.
    static QDateTime now() { return shared().currentTime(); }

    /// Runs `action` once after `delay`, unless `owner` has gone by then.
    static Timer after(QObject* owner, Duration delay, std::function<void()> action);
    /// Runs `action` each time `interval` has passed, for as long as `owner` lives.
    static Timer every(QObject* owner, Duration interval, std::function<void()> action);
    /// The owner for an action that has no other.
    static QObject* lifetime() { return &shared().m_lifetime; }
    /// For a task that must pause. Prefer `after`, which ends with its owner.
    static OneShot<> sleep(Duration delay);

    /// A number of seconds from outside as a delay: never negative, and capped so that it cannot wrap round.
    static Duration seconds(double count);
    static constexpr Duration longestDelay = 24 * 24h;

protected:
    virtual QDateTime currentTime() const = 0;
    /// Calls `action` at each `interval` until the returned child of `owner` is deleted, which `action` may do.
    virtual QObject* repeat(QObject* owner, Duration interval, std::function<void()> action) = 0;

private:
    QObject m_lifetime;
};

class SystemClock final : public Clock {
    QDateTime currentTime() const override;
    QObject* repeat(QObject* owner, Duration interval, std::function<void()> action) override;
};

}  // namespace zelk
