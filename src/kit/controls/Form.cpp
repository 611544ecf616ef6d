#include "kit/controls/Form.h"

#include "kit/controls/Containers.h"
#include "kit/controls/Text.h"
#include "kit/controls/Toggles.h"
#include "kit/layout/Accessibility.h"
#include "kit/layout/ScrollView.h"

namespace zelk {
namespace {

constexpr Insets rowInsets(14, 9);

View unlessEmpty(const Value<QString>& words)
{
    return text(words).visible([words] { return !words().isEmpty(); });
}

}  // namespace

View groupedForm(const Views& sections)
{
    return scrollView(vstack({.spacing = 18, .margins = 20}, sections));
}

View formSection(const SectionOptions& options, const Views& rows)
{
    const Insets sides(rowInsets.left(), 0);
    return vstack({.spacing = 7}, unlessEmpty(options.header).font(Font::headline).padding(sides),
        paddedCard(rowInsets, rows),
        vstack({.spacing = 4, .margins = sides}, options.footer).font(Font::subheadline).ink(Ink::secondary));
}

View formRow(Value<QString> title, View value)
{
    return formRow(std::move(title), {}, value);
}

View formRow(Value<QString> title, Value<QString> subtitle, View value)
{
    View trailing = hstack(value).priority(1);
    labelControls(trailing, untracked(title));
    return hstack({.spacing = 0},
        vstack({.spacing = 2}, text(title), unlessEmpty(subtitle).font(Font::subheadline).ink(Ink::secondary)),
        spacer(16), trailing.maxWidth(320))
        .minHeight(22);
}

View formToggle(Value<QString> title, Binding<bool> on)
{
    return formToggle(std::move(title), {}, std::move(on));
}

View formToggle(Value<QString> title, Value<QString> subtitle, Binding<bool> on)
{
    return formRow(title, std::move(subtitle), toggleSwitch(std::move(on)).accessibleName(title));
}

}  // namespace zelk
