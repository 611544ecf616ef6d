// Lets tasks through one at a time, in the order in which they asked.
#pragma once

#include "core/Task.h"

#include <deque>

namespace zelk {

class Turns {
    struct Queue {
        std::deque<OneShot<>> waiting;  // the first has its turn
        bool passing = false;
    };

public:
    /// A place in the queue, given up when it goes: `const Turns::Turn turn(turns); co_await turn.reached();`
    class Turn {
    public:
        explicit Turn(Turns& turns);
        Turn(const Turn&) = delete;
        ~Turn();

        OneShot<> reached() const { return m_reached; }

    private:
        std::shared_ptr<Queue> m_queue;
        OneShot<> m_reached;
    };

private:
    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
};

}  // namespace zelk
