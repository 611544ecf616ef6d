/*
 * Runs repeating actions from a map ordered by due time, which moves only in `advance`.
 */
#include "support/FakeClock.h"

namespace zelk {

void FakeClock::advance(Duration span)
{
    const Duration end = m_elapsed + span;
    while (!m_due.empty() && m_due.begin()->first <= end) {
        // Taken out before it runs, so the action may itself add entries.
        auto next = m_due.extract(m_due.begin());
        Action& action = next.mapped();
        m_elapsed = next.key();
        if (action.token)
            action.run();
        // Checked again, since the action may have destroyed its owner or token.
        if (action.token)
            m_due.emplace(m_elapsed + std::max(action.interval, 1ms), std::move(action));
    }
    m_elapsed = end;
}

void FakeClock::jumpTo(const QDateTime& time)
{
    // Subtracting the elapsed time makes the clock read `time` while due times stay untouched.
    m_start = time.toUTC().addMSecs(-m_elapsed.count());
}

QObject* FakeClock::repeat(QObject* owner, Duration interval, std::function<void()> action)
{
    auto* token = new QObject(owner);
    m_due.emplace(m_elapsed + interval, Action{token, interval, std::move(action)});
    return token;
}

}  // namespace zelk
