// State that views follow: a `Property` remembers who read it, and `watch` reads again when it really changes.
#pragma once

#include <QObject>
#include <QSet>

#include <concepts>
#include <functional>
#include <optional>
#include <utility>

namespace zelk {

class Observer;

/// Something an observer can depend on. Main thread only, like everything here.
class Observable {
public:
    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    ~Observable();

    /// Makes the observer that is reading right now, if any, depend on this.
    void track() const;
    /// Has every dependent watcher run again: at once, or at the end of the current `Batch`.
    void notify() const;

private:
    friend Observer;
    mutable QSet<Observer*> m_observers;
};

/// Depends on whatever was read during its last `Reading`.
class Observer {
public:
    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    virtual ~Observer();

    /// While one lives, reads are credited to the observer; with none given, to nobody.
    class Reading {
    public:
        explicit Reading(Observer* observer);
        Reading(const Reading&) = delete;
        ~Reading();
    };

protected:
    void forgetSources();

private:
    friend Observable;
    virtual void sourceChanged() = 0;

    QSet<const Observable*> m_sources;
};

/// Holds watchers back until it goes, so that none of them sees half of a change to several properties.
class Batch {
public:
    Batch();
    Batch(const Batch&) = delete;
    ~Batch();
};

/// A value whose readers are followed: `busy()` reads it, `busy = true` sets it.
template <typename T>
class Property {
public:
    Property() = default;
    Property(T initial)
        : m_value(std::move(initial))
    {
    }

    const T& operator()() const
    {
        m_readers.track();
        return m_value;
    }

    /// Reads without following.
    const T& peek() const { return m_value; }

    Property& operator=(T value)
    {
        if constexpr (std::equality_comparable<T>) {
            if (m_value == value)
                return *this;
        }
        m_value = std::move(value);
        m_readers.notify();
        return *this;
    }

    /// Changes a part of the value: `names.update([](auto& list) { list.append("x"); })`.
    void update(std::invocable<T&> auto change)
    {
        T value = m_value;
        change(value);
        *this = std::move(value);
    }

    /// For a large value and a change that is sure to be one: nothing is copied or compared.
    void changeInPlace(std::invocable<T&> auto change)
    {
        change(m_value);
        m_readers.notify();
    }

private:
    T m_value{};
    Observable m_readers;
};

/// A costly value derived from properties: worked out when it is read, and kept until one of them changes.
template <typename T>
class Computed final : private Observer {
public:
    explicit Computed(std::function<T()> compute)
        : m_compute(std::move(compute))
    {
    }

    const T& operator()() const
    {
        m_readers.track();
        if (m_stale) {
            const Reading reading(const_cast<Computed*>(this));
            m_value = m_compute();
            m_stale = false;
        }
        return *m_value;
    }

private:
    void sourceChanged() override
    {
        if (!std::exchange(m_stale, true))
            m_readers.notify();
    }

    std::function<T()> m_compute;
    mutable std::optional<T> m_value;
    mutable bool m_stale = true;
    Observable m_readers;
};

/// Runs `read` without making the current observer depend on what it reads.
auto untracked(std::invocable auto read)
{
    const Observer::Reading reading(nullptr);
    return read();
}

/// Runs `effect` now, and again whenever a property that it read changes, for as long as `owner` lives.
/// Watchers run oldest first, so one that removes a child view does so before that view's own watchers run.
void watch(QObject* owner, std::function<void()> effect);

/// Stops the watchers of `owner` and of all its descendants, ahead of a `deleteLater()`.
void stopWatching(QObject* owner);

/// Hands `apply` the result of `read` now, and again whenever it differs. Only `read` is followed.
template <std::invocable Read, typename Apply>
void watch(QObject* owner, Read read, Apply apply)
{
    using Value = std::decay_t<std::invoke_result_t<Read>>;
    watch(owner, [read = std::move(read), apply = std::move(apply), last = std::optional<Value>()]() mutable {
        Value value = read();
        if constexpr (std::equality_comparable<Value>) {
            if (last && *last == value)
                return;
            last.emplace(value);
        }
        untracked([&] { apply(std::move(value)); });
    });
}

/// Like `watch`, but leaves out the first call: `apply` hears only of changes.
template <std::invocable Read, typename Apply>
void onChange(QObject* owner, Read read, Apply apply)
{
    watch(owner, std::move(read), [apply = std::move(apply), first = true](auto value) mutable {
        if (!std::exchange(first, false))
            apply(std::move(value));
    });
}

}  // namespace zelk
