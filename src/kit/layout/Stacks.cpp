/*
 * Builds containers, spacers, lines and painted shapes, and returns each as a `View`. The stack,
 * layer and grid builders pass through `filled`; the dividers go through `shape` to `canvas`,
 * whose element calls the paint function with its current bounds.
 */
#include "kit/layout/Stacks.h"

#include "kit/layout/ViewGroup.h"

namespace zelk {
namespace {

class Canvas final : public Element {
public:
    explicit Canvas(Paint paint)
        : m_paint(std::move(paint))
    {
    }

private:
    void paint(QPainter& painter) override { m_paint(painter, bounds()); }

    Paint m_paint;
};

View filled(Box* box, const Views& children)
{
    // Counts the new box as its own padding layer, so a `padding` straight afterwards adds to its
    // margins instead of wrapping it.
    box->layer = Box::Layer::padding;
    for (const View& child : children)
        box->add(child);
    return box;
}

}  // namespace

View hstack(const StackOptions& options, const Views& children)
{
    return filled(new Stack(Qt::Horizontal, options), children);
}

View vstack(const StackOptions& options, const Views& children)
{
    return filled(new Stack(Qt::Vertical, options), children);
}

View zstack(const Views& children, Align horizontal, Align vertical)
{
    return filled(new Layers(horizontal, vertical), children);
}

View grid(const GridOptions& options, const Views& children)
{
    return filled(new Grid(options), children);
}

View group(const Views& members)
{
    auto* group = new ViewGroup;
    // The members' widgets exist already and are handed over by index. The callback refers to
    // `members`, so it is good only during this call.
    group->rearrange(QList<qsizetype>(members.size(), -1), [&](qsizetype index) { return members[index].widget(); });
    return group;
}

View spacer(int least)
{
    return new Spacer(least);
}

View divider(double opacity)
{
    const View line = shape(Palette::separator.opacity(opacity));
    line.widget()->setFixedHeight(1);
    return line;
}

View verticalDivider(double opacity)
{
    const View line = shape(Palette::separator.opacity(opacity));
    line.widget()->setFixedWidth(1);
    return line;
}

View canvas(Paint paint)
{
    return new Canvas(std::move(paint));
}

View shape(Value<Color> fill, double radius)
{
    // `fill` is read on every paint, not once here, so each paint shows its current value.
    return canvas([=](QPainter& painter, const QRectF& bounds) { fillRounded(painter, bounds, radius, fill()); });
}

}  // namespace zelk
