#include "platform/Authenticator.h"

namespace zelk {

void Prompt::end(Outcome outcome)
{
    if (m_ended.peek())
        return;
    const auto answer = m_outcome;  // a watcher may drop the last hold on this prompt
    m_ended = true;
    answer.resolve(outcome);
}

}  // namespace zelk
