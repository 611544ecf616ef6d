// Views that come and go. What they build counts as children of the stack or card that they are put into.
// Only the first lambda is followed: what `build` reads is not, so hand its views lambdas of their own.
#pragma once

#include "kit/layout/View.h"
#include "kit/layout/ViewGroup.h"

#include <ranges>
#include <vector>

namespace zelk {

using Build = std::function<View()>;

/// `build()` while the condition holds, else `otherwise()` if given. Each is built anew when its turn comes.
View when(Value<bool> condition, Build build, Build otherwise = {});

/// One view for each element of the list that `read` gives. An element is its own key: a view stays, with its
/// state and focus, while an equal element is in the list. For short lists; see `lazyList` for long ones.
template <std::invocable Read, typename BuildOne>
View each(Read read, BuildOne build)
{
    using Key = std::ranges::range_value_t<std::invoke_result_t<Read>>;
    auto* group = new ViewGroup;
    watch(group, [=, shown = std::vector<std::optional<Key>>()]() mutable {
        const auto list = read();
        std::vector<std::optional<Key>> keys(std::ranges::begin(list), std::ranges::end(list));
        if (keys == shown)
            return;
        QList<qsizetype> sources;
        for (const auto& key : keys) {
            const auto match = std::find(shown.begin(), shown.end(), key);
            sources.append(match == shown.end() ? -1 : match - shown.begin());
            if (match != shown.end())
                match->reset();
        }
        shown = std::move(keys);
        const Observer::Reading unfollowed(nullptr);
        group->rearrange(sources, [&](qsizetype index) { return View(build(*shown[size_t(index)])).widget(); });
    });
    return group;
}

/// `build(value)`, built anew whenever the value that `read` gives is a different one.
template <std::invocable Read, typename BuildOne>
View switchOn(Read read, BuildOne build)
{
    return each([read] { return std::array{read()}; }, std::move(build));
}

/// `build(*value)` while the optional that `read` gives has a value, built anew when that is a different one.
template <std::invocable Read, typename BuildOne>
View whenSome(Read read, BuildOne build)
{
    return switchOn(std::move(read), [build](const auto& value) { return value ? View(build(*value)) : View(); });
}

}  // namespace zelk
