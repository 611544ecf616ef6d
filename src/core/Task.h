// Waiting without blocking. A task starts when it is called, and runs to its end whether or not it is awaited.
#pragma once

#include <QCoroTask>

#include <coroutine>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace zelk {

template <typename T = void>
using Task = QCoro::Task<T>;

/// An answer that is given once and awaited by one task. Copies share it; every answer after the first is dropped.
template <typename T = std::monostate>
class OneShot {
public:
    /// Resumes the waiting task before it returns.
    void resolve(T value = {}) const
    {
        const auto state = m_state;  // the waiter may destroy this handle
        if (state->value)
            return;
        state->value.emplace(std::move(value));
        if (state->waiter)
            std::exchange(state->waiter, {}).resume();
    }

    bool resolved() const { return m_state->value.has_value(); }

    bool await_ready() const { return resolved(); }
    void await_suspend(std::coroutine_handle<> waiter) const { m_state->waiter = waiter; }
    T await_resume() const { return std::move(*m_state->value); }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

namespace detail {
OneShot<> runOnThread(std::function<void()> work);
}

/// Runs `work` on another thread and gives its result, or its exception, on this one.
/// The thread is not waited for when the application quits, so `work` owns all that it touches.
template <std::invocable Work>
Task<std::invoke_result_t<Work>> inBackground(Work work)
{
    std::packaged_task<std::invoke_result_t<Work>()> job(std::move(work));
    auto result = job.get_future();
    co_await detail::runOnThread([job = std::make_shared<decltype(job)>(std::move(job))] { (*job)(); });
    co_return result.get();
}

}  // namespace zelk
