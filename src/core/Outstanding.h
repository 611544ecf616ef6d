// For waits that the application walks away from when it quits: on a thread, a bus, a process or the clock.
#pragma once

#include <concepts>
#include <list>
#include <utility>

namespace zelk {

/// Wraps the callback that ends such a wait, to be called at most once. When the call never comes, the waiting task
/// must not go on, since the services that it uses are gone. It then stays on a list, where it is not taken for a leak.
template <typename Callback>
auto outstanding(Callback callback)
{
    static auto& waiting = *new std::list<Callback>;
    return [place = waiting.insert(waiting.end(), std::move(callback))](auto... arguments)
        requires std::invocable<Callback, decltype(arguments)...>
    {
        const Callback due = std::move(*place);
        waiting.erase(place);
        due(std::move(arguments)...);
    };
}

}  // namespace zelk
