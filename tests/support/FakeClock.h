// A clock that stands still until the test advances it.
#pragma once

#include "core/Clock.h"

#include <map>

namespace zelk {

class FakeClock final : public Clock {
public:
    /// Runs every action that falls due, in order, each at its own time.
    void advance(Duration span);
    /// Moves the wall clock alone, as a stalled or suspended machine sees it: no action runs.
    void jumpTo(const QDateTime& time);

private:
    struct Action {
        QPointer<QObject> token;
        Duration interval;
        std::function<void()> run;
    };

    QDateTime currentTime() const override { return m_start.addMSecs(m_elapsed.count()); }
    QObject* repeat(QObject* owner, Duration interval, std::function<void()> action) override;

    QDateTime m_start{QDate(2026, 6, 17), QTime(12, 0), Qt::UTC};  // a Wednesday
    Duration m_elapsed{};
    std::multimap<Duration, Action> m_due;
};

}  // namespace zelk
