/*
 * Measures children, shares out the length along the stack and gives each child a frame in a row
 * or a column. Each child's span becomes a `Claim`, `share` settles the lengths in passes, and
 * `pour` does the levelling within a pass. Measuring and placing must use the same widths:
 * `contentHeights` and `frames` both take them from `widthsAlong` in a row and from `widthAcross`
 * in a column, so that wrapped text fits the height reported for it.
 */
#include "kit/layout/Stack.h"

#include <set>

namespace zelk {
namespace {

struct Claim {
    Span span;
    int priority = 0;
    bool isSpacer = false;
};

Claim claimOf(const QWidget* item, Span span)
{
    const auto* element = dynamic_cast<const Element*>(item);
    return {span, element ? element->priority : 0, dynamic_cast<const Spacer*>(element) != nullptr};
}

/// Raises the smallest of `sizes` together, like water, each up to its ceiling, until they add up to `room`.
void pour(QList<int>& sizes, const QList<int>& ceilings, int room)
{
    // A size already above the level or its ceiling stays, so a ceiling of 0 leaves a child as it
    // was.
    const auto at = [&](qsizetype index, int level) {
        return std::max(sizes[index], std::min(level, ceilings[index]));
    };
    const auto total = [&](int level) {
        qint64 sum = 0;
        for (qsizetype index = 0; index < sizes.size(); ++index)
            sum += at(index, level);
        return sum;
    };
    // Finds the highest level whose total still fits. Sizes 10, 30 and 0 with high ceilings and a
    // room of 75 settle at level 22, which makes 22, 30 and 22; level 23 would need 76. If the
    // sizes exceed the room from the start, the level ends at 0 and nothing changes.
    int level = 0;
    for (int high = std::max(room, 0); level < high;) {
        // Rounded up, or with `high` one above `level` the middle would be `level` again and the
        // loop would not end.
        const int middle = (level + high + 1) / 2;
        if (total(middle) <= room)
            level = middle;
        else
            high = middle - 1;
    }
    // The pixels left over go one each to the first children that can still rise: in the case
    // above, the 1 left makes the first child 23.
    qint64 left = room - total(level);
    for (qsizetype index = 0; index < sizes.size(); ++index)
        sizes[index] = at(index, level + (at(index, level + 1) > at(index, level) && left-- > 0));
}

/// Everyone gets their least; then their ideal, by priority; then those who grow share the rest, spacers last.
QList<int> share(const QList<Claim>& claims, int room)
{
    QList<int> sizes;
    std::set<int, std::greater<>> priorities;
    for (const Claim& claim : claims) {
        sizes.append(claim.span.min);
        priorities.insert(claim.priority);
    }
    const auto raiseTo = [&](auto ceilingOf) {
        QList<int> ceilings;
        for (const Claim& claim : claims)
            ceilings.append(ceilingOf(claim));
        pour(sizes, ceilings, room);
    };
    // Ideals of 80 and 60 in a room of 100, with least sizes of 20, come out as 50 and 50. If the
    // second has the higher priority, it gets its 60 first and the other the 40 that remain.
    for (const int priority : priorities)
        raiseTo([=](const Claim& claim) { return claim.priority == priority ? claim.span.ideal : 0; });
    raiseTo([](const Claim& claim) { return claim.isSpacer ? 0 : claim.span.max; });
    raiseTo([](const Claim& claim) { return claim.span.max; });
    return sizes;
}

}  // namespace

Stack::Stack(Qt::Orientation axis, const StackOptions& options)
    : m_axis(axis)
    , m_spacing(options.spacing)
    , m_align(options.align.value_or(axis == Qt::Horizontal ? Align::center : Align::leading))
{
    padding = options.margins;
}

int Stack::gaps() const
{
    return m_spacing * std::max(0, int(items().size()) - 1);
}

int Stack::widthAcross(const QWidget* item, int room) const
{
    return m_align == Align::fill ? room : widthsOf(item).within(room);
}

QList<int> Stack::widthsAlong(int room) const
{
    QList<Claim> claims;
    for (const QWidget* item : QWidgetList(items()))
        claims.append(claimOf(item, widthsOf(item)));
    return share(claims, room - gaps());
}

// These walk a copy of the items: one of Qt's own widgets, such as a menu bar, may reset them by being measured.
Span Stack::contentWidths() const
{
    Span span;
    for (const QWidget* item : QWidgetList(items()))
        span = m_axis == Qt::Horizontal ? span + widthsOf(item) : span | widthsOf(item);
    if (m_axis == Qt::Horizontal)
        return span + Span::fixed(gaps());
    return m_align == Align::fill ? span | Span::growing() : span;
}

Span Stack::contentHeights(int width) const
{
    Span span;
    if (m_axis == Qt::Vertical) {
        for (const QWidget* item : QWidgetList(items()))
            span = span + heightsOf(item, widthAcross(item, width));
        return span + Span::fixed(gaps());
    }
    const QList<int> widths = widthsAlong(width);
    for (qsizetype index = 0; index < widths.size(); ++index)
        span = span | heightsOf(items()[index], widths[index]);
    if (m_align == Align::baseline) {
        // Lining up baselines can need more than the tallest child: one of 40 with its baseline at
        // 30 and one of 20 with its baseline at 5 need 45, so `min` and `ideal` go up by 5.
        const int tallest = span.ideal;
        for (const QRect& frame : baselineFrames(widths))
            span.ideal = std::max(span.ideal, frame.y() + frame.height());
        span.min += span.ideal - tallest;
        span.max = span.ideal;
    }
    return span;
}

QList<QRect> Stack::baselineFrames(const QList<int>& widths) const
{
    constexpr int middleToBaseline = 5;  // what has no text is centred on the first line's capitals
    QList<QRect> frames;
    int x = 0;
    int top = 0;
    for (qsizetype index = 0; index < widths.size(); ++index) {
        const QSize size(widths[index], heightsOf(items()[index], widths[index]).ideal);
        // The shared baseline lies at 0 here, so children start above it: an icon of 16 without
        // text starts at -13, its middle 5 above the line.
        const int y = -baselineOf(items()[index], size).value_or(size.height() / 2 + middleToBaseline);
        frames.append({QPoint(x, y), size});
        top = std::min(top, y);
        x += size.width() + m_spacing;
    }
    for (QRect& frame : frames)
        frame.translate(0, -top);
    return frames;
}

void Stack::arrange()
{
    Box::arrange();
    // A wide shadow goes under the neighbours that it reaches, or it would take their clicks.
    const auto overreach = [this](const QWidget* item) {
        const QMargins bleed = bleedOf(item);
        return m_axis == Qt::Vertical ? bleed.top() : bleed.left();
    };
    // Later siblings lie over earlier ones, so it is a shadow reaching back, up or left, that
    // covers a neighbour. The size test also keeps `max` off an empty list.
    if (items().size() > 1) {
        if (QWidget* widest = std::ranges::max(items(), {}, overreach); overreach(widest) > 0)
            widest->lower();
    }
}

QList<QRect> Stack::frames(QSize size) const
{
    QList<QRect> frames;
    int position = 0;
    if (m_axis == Qt::Vertical) {
        QList<Claim> claims;
        for (const QWidget* item : QWidgetList(items()))
            claims.append(claimOf(item, heightsOf(item, widthAcross(item, size.width()))));
        for (const int height : share(claims, size.height() - gaps())) {
            const int width = widthAcross(items()[frames.size()], size.width());
            frames.append({alignedOffset(m_align, width, size.width()), position, width, height});
            position += height + m_spacing;
        }
        return frames;
    }
    const QList<int> widths = widthsAlong(size.width());
    if (m_align == Align::baseline) {
        frames = baselineFrames(widths);
        // `bottom` is the last row inside the frame, hence the 1: in a height of 30 it may be 29
        // at most.
        for (QRect& frame : frames)
            frame.setBottom(std::min(frame.bottom(), size.height() - 1));
        return frames;
    }
    for (const int width : widths) {
        const int height =
            m_align == Align::fill ? size.height() : heightsOf(items()[frames.size()], width).within(size.height());
        frames.append({position, alignedOffset(m_align, height, size.height()), width, height});
        position += width + m_spacing;
    }
    return frames;
}

Spacer::Spacer(int least)
    : m_least(least)
{
}

Span Spacer::along(Qt::Orientation axis) const
{
    // It grows along its stack and adds nothing across it. The wrapper that a modifier makes is
    // itself a vertical stack, whose axis says nothing about the row outside, so that case is
    // settled first.
    const auto* stack = dynamic_cast<Stack*>(parentWidget());
    if (stack && stack->wrapped == this)  // it was given a frame, which is all the gap that is wanted
        return Span::fixed(m_least);
    return !stack || stack->axis() == axis ? Span::growing(m_least) : Span();
}

}  // namespace zelk
