// The arguments of views: a `Value` is shown, a `Binding` is shown and edited.
#pragma once

#include "core/Observe.h"

#include <concepts>
#include <functional>

namespace zelk {

using Action = std::function<void()>;

/// A constant, a property, or a lambda that is run again whenever a property that it read changes.
template <typename T>
class Value {
public:
    Value() = default;

    template <typename Constant>
        requires(!std::same_as<Constant, Value> && !std::invocable<Constant&> && std::convertible_to<Constant, T>)
    Value(Constant constant)
        : m_constant(std::move(constant))
    {
    }

    template <typename Read>
        requires(!std::same_as<Read, Value> && !std::same_as<Read, Property<T>> && std::is_invocable_r_v<T, Read&>)
    Value(Read read)
        : m_read(std::move(read))
    {
    }

    /// The property must outlive the view: see `View::keep`.
    Value(const Property<T>& property)
        : m_read([&property] { return property(); })
    {
    }

    T operator()() const { return m_read ? m_read() : m_constant; }

    /// Hands `apply` the value now, and each new one for as long as `owner` lives.
    void follow(QObject* owner, std::function<void(T)> apply) const
    {
        if (m_read)
            watch(owner, m_read, std::move(apply));
        else
            apply(m_constant);
    }

private:
    T m_constant{};
    std::function<T()> m_read;
};

/// What a control edits: a property, or `{[=] { return ...; }, [=](T value) { ... }}`.
/// The control always shows what `get` gives, so `set` may change or refuse an edit.
template <typename T>
struct Binding {
    Binding(std::function<T()> read, std::function<void(T)> write)
        : get(std::move(read))
        , set(std::move(write))
    {
    }

    /// The property must outlive the view: see `View::keep`.
    Binding(Property<T>& property)
        : get([&property] { return property(); })
        , set([&property](T value) { property = std::move(value); })
    {
    }

    std::function<T()> get;
    std::function<void(T)> set;
};

}  // namespace zelk
