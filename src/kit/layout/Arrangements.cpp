/*
 * Works out sizes and places for children laid over one another or set in rows, without moving any
 * widget itself. Box asks for widths, then for heights at a width, and its arrange() shifts the
 * rectangles from frames() to the content's corner. Each frames() therefore returns one rectangle
 * per item, in the order of items(). Grid takes its height and its frames from the same cells()
 * pass, so the two agree.
 */
#include "kit/layout/Arrangements.h"

namespace zelk {

Layers::Layers(Align across, Align down, QWidget* base)
    : m_across(across)
    , m_down(down)
    , m_base(base)
{
    layer = Layer::content;
}

QMargins Layers::bleed() const
{
    // A layer that cannot shrink to the base's width sticks out at the sides.
    int excess = 0;
    for (const QWidget* item : items())
        excess = std::max(excess, widthsOf(item).min - contentWidths().ideal);
    if (contentWidths().max == unbounded)
        excess = 0;
    // A room of 0 makes the offset negative, so the excess falls where the alignment puts it: of
    // 10 pixels, center gives 5 to each side and trailing gives all 10 to the left.
    const int left = -alignedOffset(m_across, excess, 0);
    return Box::bleed() + QMargins(left, 0, excess - left, 0);
}

Span Layers::contentWidths() const
{
    Span span;
    for (const QWidget* item : items()) {
        if (!m_base || item == m_base)
            span = span | widthsOf(item);
    }
    return span;
}

Span Layers::contentHeights(int width) const
{
    Span span;
    for (const QWidget* item : items()) {
        if (!m_base || item == m_base)
            span = span | heightsOf(item, widthsOf(item).within(width));
    }
    return span;
}

QList<QRect> Layers::frames(QSize size) const
{
    QList<QRect> frames;
    for (const QWidget* item : items()) {
        const int width = m_across == Align::fill ? size.width() : widthsOf(item).within(size.width());
        const int height = m_down == Align::fill ? size.height() : heightsOf(item, width).within(size.height());
        frames.append({alignedOffset(m_across, width, size.width()), alignedOffset(m_down, height, size.height()),
            width, height});
    }
    return frames;
}

Grid::Grid(const GridOptions& options)
    : m_options(options)
{
    layer = Layer::content;
}

Span Grid::contentWidths() const
{
    Span widest;
    Span line;
    for (const QWidget* item : items()) {
        widest = widest | widthsOf(item);
        line = line + widthsOf(item) + Span::fixed(m_options.spacing);
    }
    // The loop adds a spacing after the last item too, which comes off here; max() keeps an empty
    // grid from going below 0.
    if (m_options.columns == 0)
        return {widest.min, std::max(0, line.ideal - m_options.spacing), unbounded};
    const auto across = [this](int cell) { return m_options.columns * (cell + m_options.spacing) - m_options.spacing; };
    return {across(widest.min), across(widest.ideal), unbounded};
}

Span Grid::contentHeights(int width) const
{
    int height = 0;
    for (const QRect& cell : cells(width))
        height = std::max(height, cell.y() + cell.height());
    return Span::fixed(height);
}

QList<QRect> Grid::frames(QSize size) const
{
    return cells(size.width());
}

QList<QRect> Grid::cells(int width) const
{
    const auto [columns, spacing, rowSpacing] = m_options;
    QList<QRect> cells;
    qsizetype rowStart = 0;
    int x = 0;
    int y = 0;
    const auto endRow = [&] {
        int tallest = 0;
        for (qsizetype index = rowStart; index < cells.size(); ++index)
            tallest = std::max(tallest, cells[index].height());
        for (; rowStart < cells.size(); ++rowStart)
            cells[rowStart].moveTop(y + (tallest - cells[rowStart].height()) / 2);
        x = 0;
        y += tallest + rowSpacing;
    };
    for (const QWidget* item : items()) {
        const Span span = widthsOf(item);
        // An item wider than the whole grid still starts its row: without x > 0 it would leave an
        // empty row above it.
        const bool full = columns ? cells.size() - rowStart == columns : x > 0 && x + span.ideal > width;
        if (full)
            endRow();
        const int column = int(cells.size() - rowStart);
        // The right edge of each column is rounded from the full width, so rounding errors don't
        // add up: 3 columns in 100 with spacing 6 become 29, 29 and 30, ending exactly at 100.
        const int room = columns ? (column + 1) * (width + spacing) / columns - spacing - x : width - x;
        const int taken = span.within(room);
        cells.append({x, y, taken, heightsOf(item, taken).ideal});
        x += (columns ? room : taken) + spacing;
    }
    // The last row is still open here, and its cells would stay uncentred.
    endRow();
    return cells;
}

}  // namespace zelk
