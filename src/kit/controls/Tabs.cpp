/*
 * Builds a bar of tab buttons over a stack of pages, both driven by one selection. Clicking a
 * button only writes the selection; the highlight, the page shown and the keyboard focus all
 * follow from reading it back. Values must differ between tabs, or two would count as chosen
 * together.
 */
#include "kit/controls/Tabs.h"

#include "kit/controls/Button.h"
#include "kit/controls/Text.h"
#include "kit/layout/Stacks.h"

#include <QApplication>

namespace zelk {
namespace {

View tabButton(const Tab& tab, const std::function<bool()>& selected, Action choose)
{
    View button = vstack({.spacing = 3, .margins = {8, 6, 8, 5}, .align = Align::center},
        symbol(tab.symbol).font(Font{17}), text(tab.title).font(Font::subheadline.medium()).lineLimit(1))
                      .minWidth(68, Align::center)
                      .ink([=] { return selected() ? Ink::accent : Ink::secondary; })
                      .background([=] { return selected() ? Palette::field : Tint::clear; }, 8)
                      .hoverBackground([=] { return selected() ? Palette::field : Palette::hover; })
                      .onClick(std::move(choose))
                      .selected(selected);
    auto* pressable = button.as<Button>();
    pressable->role = QAccessible::PageTab;
    // A tab chosen in another way than by its button takes the focus from the one that is no longer shown.
    onChange(pressable, selected, [pressable](bool chosen) {
        // Focus moves only from another tab of the same window. If it is in a text field, say, a
        // change of selection leaves it there.
        const auto* focused = dynamic_cast<const Element*>(QApplication::focusWidget());
        if (chosen && focused && focused != pressable && focused->role == QAccessible::PageTab
            && focused->window() == pressable->window())
            pressable->setFocus(Qt::OtherFocusReason);
    });
    return button;
}

}  // namespace

View tabView(const QList<Tab>& tabs, Binding<QString> selection)
{
    // Falls back to the first tab for an unknown selection, so the list of tabs must not be empty.
    const auto current = [tabs, get = selection.get] {
        const auto found = std::ranges::find(tabs, get(), &Tab::value);
        return found == tabs.end() ? tabs.first().value : found->value;
    };
    Views buttons;
    Views pages;
    for (const Tab& tab : tabs) {
        const auto selected = [current, value = tab.value] { return current() == value; };
        // Turns true when the tab is first selected and stays so: after going from A to B and back
        // to A, the page of B is hidden but still built. The flag is shared so that copies of the
        // function agree on it.
        const auto visited = [selected, once = std::make_shared<bool>()] { return *once = *once || selected(); };
        buttons.append(tabButton(tab, selected, [set = selection.set, value = tab.value] { set(value); }));
        pages.append(when(visited, tab.content).fill().visible(selected));
    }
    View bar =
        hstack({.spacing = 2, .margins = {12, 8}}, buttons).fillWidth(Align::center).background(Palette::sidebar);
    bar.as<Element>()->role = QAccessible::PageTabList;
    return vstack({.spacing = 0}, bar, divider(), group(pages));
}

}  // namespace zelk
