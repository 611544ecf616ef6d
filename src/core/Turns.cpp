#include "core/Turns.h"

namespace zelk {

Turns::Turn::Turn(Turns& turns)
    : m_queue(turns.m_queue)
{
    m_queue->waiting.push_back(m_reached);
    if (m_queue->waiting.size() == 1)
        m_reached.resolve();
}

Turns::Turn::~Turn()
{
    Q_ASSERT(m_reached.resolved());
    m_queue->waiting.pop_front();
    // A loop, not a recursion: a long run of turns that each end at once must not fill the stack.
    if (std::exchange(m_queue->passing, true))
        return;
    while (!m_queue->waiting.empty() && !m_queue->waiting.front().resolved())
        m_queue->waiting.front().resolve();
    m_queue->passing = false;
}

}  // namespace zelk
