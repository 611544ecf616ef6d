/*
 * Every card here comes from `cardOf`, which fills a `CardStack`: a vertical stack that leaves a
 * gap between its rows and paints the dividers into the gaps itself. A block sets a caption line
 * above such a card, while a row and a placeholder are plain stacks that also pass their texts on
 * to accessibility.
 */
#include "kit/controls/Containers.h"

#include "kit/controls/Buttons.h"
#include "kit/controls/Text.h"
#include "kit/layout/Accessibility.h"

#include <QPainter>

namespace zelk {
namespace {

constexpr int dividerIndent = 14;
constexpr double dividerOpacity = 0.6;

class CardStack final : public Stack {
public:
    // The row insets become the stack's margins and spacing, with one pixel more for the divider:
    // insets of 8 above and 6 below leave 15 between two rows.
    CardStack(Insets rowInsets, Align align)
        : Stack(
              Qt::Vertical, {.spacing = rowInsets.top() + 1 + rowInsets.bottom(), .margins = rowInsets, .align = align})
    {
        look = {.fill = Palette::card, .border = Palette::cardStroke, .radius = 12, .clips = true};
    }

    QMargins bleed() const override { return {}; }

private:
    // Its dividers run across all the room there is.
    Span contentWidths() const override { return Stack::contentWidths() | Span::growing(); }

    // The dividers follow the rows' positions, so they are painted again after each layout.
    void arrange() override
    {
        Stack::arrange();
        update();
    }

    void paint(QPainter& painter) override
    {
        Stack::paint(painter);
        // The first row is skipped, so a card with one row or none has no divider.
        for (const QWidget* row : items().mid(1)) {
            // Measured upwards from the lower row, whose bleed does not count. With 8 above and 6
            // below, a row ending at 40 is followed by one at 55, and the line falls on 46, right
            // after the 6.
            const int y = row->y() + bleedOf(row).top() - padding.top() - 1;
            painter.fillRect(dividerIndent, y, width() - dividerIndent - 1, 1,
                Palette::separator.opacity(dividerOpacity).resolved());
        }
    }
};

View cardOf(const Views& rows, Insets rowInsets, Align align)
{
    auto* card = new CardStack(rowInsets, align);
    for (const View& row : rows)
        card->add(row);
    return card;
}

}  // namespace

View Card(const Views& rows)
{
    // Without insets, the spacing is just the one pixel that the divider takes.
    return cardOf(rows, 0, Align::center);
}

View paddedCard(Insets rowInsets, const Views& rows)
{
    return cardOf(rows, rowInsets, Align::leading);
}

View cardDivider()
{
    // Repeats the opacity and the ends that `CardStack::paint` uses, 14 in from the left and 1
    // from the right, so the two must change together.
    return divider(dividerOpacity).padding(dividerIndent, 0, 1, 0);
}

View Block(Value<QString> title, View accessory, const Views& rows)
{
    return vstack({.spacing = 7},
        hstack({.margins = {4, 0}}, text(std::move(title)).font(Font::callout.semibold()).ink(Ink::secondary), spacer(),
            accessory),
        Card(rows));
}

View Row(Value<QString> label, const Views& content)
{
    const View column = vstack({.spacing = 5}, content).fillWidth();
    labelControls(column, untracked(label));
    return hstack({.spacing = 12, .align = Align::baseline},
        text(label).ink(Ink::secondary).textAlign(Align::trailing).width(78, Align::trailing), column);
}

View Placeholder(
    Value<QString> symbolName, Value<QString> title, Value<QString> detail, std::optional<PlaceholderAction> action)
{
    View button;
    if (action) {
        // The one thing to do here takes the keyboard, and tells a listener where it is, which only the eye sees.
        button = SoftButton(action->title).onClick(action->run).focused();
        watch(
            button.widget(), [title, detail] { return QStringList{title(), detail()}; },
            [control = button.widget()](QStringList said) {
                // Empty parts go first, or a title without a detail would be read with a stray ".
                // " behind it.
                said.removeAll(QString());
                control->setAccessibleDescription(said.join(". "));
            });
    }
    return vstack({.spacing = 8, .margins = 24, .align = Align::center},
        symbol(std::move(symbolName)).font(Font{26}).ink(Ink::tertiary),
        text(title).font(Font::headline).ink(Ink::secondary).textAlign(Align::center),
        text(detail).font(Font::callout).ink(Ink::tertiary).textAlign(Align::center).maxWidth(300).visible([detail] {
            return !detail().isEmpty();
        }),
        action ? button.padding(0, 4, 0, 0) : View())
        .fill();
}

}  // namespace zelk
