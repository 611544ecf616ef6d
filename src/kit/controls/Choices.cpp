/*
 * Both controls work on positions in the list of choices, where -1 stands for no choice, and leave
 * the real values to the binding in `IndexedChoices`. A click on a pill or a menu item sets that
 * binding and nothing else. The change then comes back through the binding's getter, which moves
 * the knob, restyles the pills and renames the picker.
 */
#include "kit/controls/Choices.h"

#include "kit/controls/Button.h"
#include "kit/controls/Menu.h"
#include "kit/controls/Text.h"
#include "kit/layout/Stacks.h"
#include "kit/style/Motion.h"

#include <cmath>

namespace zelk {
namespace {

/// The row of pills, under which the knob slides to the selected one.
class Track final : public Stack {
public:
    explicit Track(const std::function<qsizetype()>& selection)
        : Stack(Qt::Horizontal, {.spacing = 2, .margins = 2, .align = Align::center})
    {
        look = {.fill = Palette::track, .radius = 8};
        // Its name labels each choice, which a screen reader says as the focus comes in; as a named panel around them
        // it would be said twice.
        role = QAccessible::Client;
        // The knob slides between two real choices, but jumps when it comes from or goes to -1,
        // since there is no pill to slide from or to. As it starts at -1, the first selection
        // appears in its place at once.
        watch(this, selection, [this](qsizetype index) {
            if (index < 0 || m_knob.target() < 0)
                m_knob.jumpTo(double(index));
            else
                m_knob.moveTo(double(index));
        });
    }

private:
    // The knob is painted from the pills' geometry, so it must be painted again when they move,
    // even if the track keeps its size.
    void arrange() override
    {
        Stack::arrange();
        update();
    }

    void paint(QPainter& painter) override
    {
        Stack::paint(painter);
        const double travelled = m_knob();
        if (m_knob.target() < 0 || items().isEmpty())
            return;
        // The animation may run past its target, and a pill can only be looked up within the list,
        // so the position is held between the first and the last.
        const double position = std::clamp(travelled, 0., double(items().size() - 1));
        // Between two pills the knob blends their places and widths. At position 1.25, with pill 1
        // at x 60 and 58 wide and pill 2 at x 120 and 70 wide, it stands at x 75 and is 61 wide.
        // At a whole position both ends are the same pill.
        const QRectF from = items()[qsizetype(std::floor(position))]->geometry();
        const QRectF to = items()[qsizetype(std::ceil(position))]->geometry();
        const double share = position - std::floor(position);
        const QRectF knob(std::lerp(from.x(), to.x(), share), from.y(),
            std::round(std::lerp(from.width(), to.width(), share)), from.height());
        paintShadow(painter, knob, 6, {Tint::black.opacity(0.12), 1, 0.5});
        fillRounded(painter, knob, 6, Palette::knob);
    }

    // A position among the pills, fractional while the knob slides. With a target below zero no
    // knob is painted.
    Animated m_knob{this, -1, {.response = 0.2, .damping = 0.85}};
};

View pill(const Choice<qsizetype>& choice, const Binding<qsizetype>& selection, bool small)
{
    const auto selected = [get = selection.get, index = choice.value] { return get() == index; };
    View glyph = symbol(choice.symbol).font(Font{small ? 9.5 : 10.5}.semibold());
    if (choice.tint)
        glyph.ink(*choice.tint);
    View content = hstack({.spacing = 5}, glyph, text(choice.title).lineLimit(1))
                       .font([=] { return Font{small ? 11. : 12., selected() ? QFont::DemiBold : QFont::Normal}; })
                       .ink([=] { return selected() ? Ink::primary : Ink::secondary; });
    if (!small)
        content.fillWidth(Align::center);
    content.padding(small ? Insets(9, 3) : Insets(8, 5))
        .onClick([=] { selection.set(choice.value); })
        .selected(selected);
    // These casts must follow `onClick`, which is what makes the row a `Button`.
    content.as<Button>()->role = QAccessible::RadioButton;
    content.as<Button>()->look.radius = 6;
    return content;
}

}  // namespace

View pillsOf(const IndexedChoices& indexed, bool small)
{
    auto* track = new Track(indexed.selection.get);
    // The track finds a pill by its position, so the pills go in in the order of the choices, and
    // nothing else may be added to it.
    for (const auto& choice : indexed.choices)
        track->add(pill(choice, indexed.selection, small));
    return track;
}

View pickerOf(const IndexedChoices& indexed)
{
    // For -1, `value()` yields an empty choice and so an empty title, where `[]` would reach
    // outside the list.
    const auto title = [indexed] { return indexed.choices.value(indexed.selection.get()).title; };
    // The menu is built anew at each call, so the check mark shows the selection of that moment.
    const auto items = [indexed] {
        MenuItems menu;
        for (const auto& choice : indexed.choices) {
            menu.append({.title = choice.title,
                .action = [set = indexed.selection.set, index = choice.value] { set(index); },
                .symbol = choice.symbol,
                .checked = choice.value == indexed.selection.get()});
        }
        return menu;
    };
    const View face = hstack({.spacing = 5, .margins = {10, 4, 6, 4}}, text(title).lineLimit(1),
        symbol("chevron.up.chevron.down").font(Font{11}.semibold()).ink(Ink::secondary))
                          .background(Palette::field, 7)
                          .hoverBackground(Ink::primary.opacity(0.11));
    const View control = menuButton(face, items);
    Button& button = *control.as<Button>();
    button.role = QAccessible::ComboBox;
    button.value = title;
    button.firmWidth = 200;
    return control;
}

}  // namespace zelk
