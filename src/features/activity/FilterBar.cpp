/*
 * Each control here reads and writes one field of the feed's `filter`, and nothing is stored in
 * the bar itself. The pickers share `pick` for their looks and `setting` for their menu actions,
 * while the search field goes through a binding to the same filter. So a change made anywhere
 * shows in the bar, and Clear needs only to put back a default filter. The lambdas hold the feed
 * by shared pointer, which keeps it alive as long as they exist.
 */
#include "features/activity/FilterBar.h"

#include "engine/Engine.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

using Feed = std::shared_ptr<ActivityFeed>;

// `std::type_identity_t` keeps `value` out of type deduction, so T comes from the field alone.
// That is what lets `std::nullopt` or a plain QString be passed for a field of type
// `std::optional<QString>`.
template <typename T>
Action setting(const Feed& feed, T ActivityFilter::* field, std::type_identity_t<T> value)
{
    // Going through `update` changes the one field in place and leaves the others as they are, so
    // the narrowing choices add up.
    return [=] { feed->filter.update([&](ActivityFilter& filter) { filter.*field = value; }); };
}

// `active` tells whether this picker narrows the feed, and gives the capsule its stronger colours
// when it does.
View pick(const Value<QString>& title, const Value<bool>& active, std::function<MenuItems()> items)
{
    return menuButton(hstack({.spacing = 4, .margins = {10, 5}}, text(title).lineLimit(1),
                          symbol("chevron.down").font(Font{9}.semibold()))
                          .ink([=] { return active() ? Ink::primary : Ink::secondary; })
                          .background([=] { return active() ? Palette::hover : Palette::field; }, capsule),
        std::move(items));
}

// An empty optional means no narrowing, and `all` is then the title. The names come from the
// engine's whole activity, not from the filtered feed, so choosing one agent does not take the
// others out of the menu.
View namePick(const Feed& feed, const QString& all, std::optional<QString> ActivityFilter::* field,
    QStringList (*choices)(const QList<Activity>&))
{
    return pick([=] { return (feed->filter().*field).value_or(all); },
        [=] { return (feed->filter().*field).has_value(); },
        [=] {
            MenuItems items{{all, setting(feed, field, std::nullopt)}, MenuItem::separator()};
            for (const QString& name : choices(Engine::shared().activity()))
                items.append({name, setting(feed, field, name)});
            return items;
        });
}

// Unlike the names, an outcome is never absent: `all` is itself one of the values, so the first
// item needs no special case.
View outcomePick(const Feed& feed)
{
    return pick([=] { return ActivityFilter::title(feed->filter().outcome); },
        [=] { return feed->filter().outcome != ActivityFilter::Outcome::all; },
        [=] {
            MenuItems items;
            for (const ActivityFilter::Outcome outcome : ActivityFilter::outcomes)
                items.append({ActivityFilter::title(outcome), setting(feed, &ActivityFilter::outcome, outcome)});
            return items;
        });
}

}  // namespace

View FilterBar(const Feed& feed)
{
    // `setting` only makes an action, so the second pair of brackets runs it at once with the
    // typed text.
    const Binding<QString> query([=] { return feed->filter().text; },
        [=](QString text) { setting(feed, &ActivityFilter::text, std::move(text))(); });
    const auto clear = [=] {
        return group(
            spacer(), PlainButton("Clear").onClick([=] { feed->filter = ActivityFilter(); }).ink(Ink::secondary));
    };
    // Clear appears as soon as the filter differs from a default one in any way that its
    // comparison sees, typed text included.
    return hstack({.spacing = 8}, searchField("Search activity", query).maxWidth(220),
        namePick(feed, "All Agents", &ActivityFilter::agent, ActivityFilter::agents),
        namePick(feed, "All Entries", &ActivityFilter::entry, ActivityFilter::entries), outcomePick(feed),
        when([=] { return feed->filter() != ActivityFilter(); }, clear))
        .font(Font::callout);
}

}  // namespace zelk
