/*
 * Composes the parts of a settings form from stacks and texts; both kinds of toggle and both kinds
 * of titled row end in `formRowWith`, which alone decides how a row is laid out.
 */
#include "kit/controls/Form.h"

#include "kit/controls/Containers.h"
#include "kit/controls/Text.h"
#include "kit/controls/Toggles.h"
#include "kit/layout/Accessibility.h"
#include "kit/layout/ScrollView.h"

namespace zelk {
namespace {

constexpr Insets rowInsets(14, 9);
// The same 14 at the sides as a row has, so that headers and footers line up with the text in the
// card.
constexpr Insets sides(rowInsets.left(), 0);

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
    return vstack({.spacing = 7}, unlessEmpty(options.header).font(Font::headline).padding(sides),
        paddedCard(rowInsets, rows), formFooter(options.footer));
}

View formFooter(View content)
{
    return vstack({.spacing = 4, .margins = sides}, content).font(Font::subheadline).ink(Ink::secondary);
}

View formSubtitle(const Value<QString>& subtitle)
{
    return unlessEmpty(subtitle).font(Font::subheadline).ink(Ink::secondary);
}

View formRow(Value<QString> title, View value)
{
    return formRow(std::move(title), {}, value);
}

View formRow(Value<QString> title, Value<QString> subtitle, View value)
{
    // The stack gives `labelControls` a container to work on, whatever view `value` is.
    const View trailing = hstack(value);
    labelControls(trailing, untracked(title));
    return formRowWith(vstack({.spacing = 2}, text(title), formSubtitle(subtitle)), trailing);
}

View formRowWith(View label, View value)
{
    // Spacing is 0 so that the spacer alone makes the gap. In a section's card a row is at least
    // 22 + 2 × 9 = 40 high.
    return hstack({.spacing = 0}, label, spacer(16), hstack(value).priority(1).maxWidth(320)).minHeight(22);
}

View formToggle(Value<QString> title, Binding<bool> on)
{
    return formToggle(std::move(title), {}, std::move(on));
}

View formToggle(Value<QString> title, Value<QString> subtitle, Binding<bool> on)
{
    // Its second line is the hint that a listener hears with the switch.
    return formRow(title, subtitle, toggleSwitch(std::move(on)).accessibleName(title).accessibleDescription(subtitle));
}

}  // namespace zelk
