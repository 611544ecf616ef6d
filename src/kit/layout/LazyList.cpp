/*
 * Estimates where each row lies and keeps widgets only for those near the viewport.
 * `followViewport` finds their keys through `tops`, builds and retires rows, and invalidates the
 * layout when the set has changed; `contentHeights` then replaces estimates with measured heights,
 * which can move the rows below. With a scroll view its viewport changes drive this, without one
 * each `arrange` does.
 */
#include "kit/layout/LazyList.h"

#include "kit/layout/ScrollView.h"
#include "kit/layout/Stacks.h"

namespace zelk {
namespace {

constexpr int lookAhead = 40;  // enough for Tab to find the next row

}  // namespace

// The usual height is at least 1, as at 0 all unmeasured rows would start together and be built at
// once.
LazyList::LazyList(const Value<QStringList>& keys, std::function<View(const QString&)> build, int usualHeight)
    : m_build(std::move(build))
    , m_usualHeight(std::max(usualHeight, 1))
{
    role = QAccessible::List;
    vertical.align = Align::top;
    keys.follow(this, [this](const QStringList& value) { setKeys(value); });
}

void LazyList::setKeys(const QStringList& keys)
{
    m_keys = keys;
    m_positions.clear();
    m_positions.reserve(keys.size());
    // Of `a, b, a`, the later `a` wins, so its position is 2.
    for (qsizetype position = 0; position < keys.size(); ++position)
        m_positions.insert(keys[position], position);
    m_measured.removeIf([this](const auto& row) { return !m_positions.contains(row.key()); });
    m_tops.clear();
    // At once, before a row's own bindings look for what is no longer there.
    for (const QString& key : m_rows.keys()) {
        if (!m_positions.contains(key))
            retire(m_rows.take(key));
    }
    invalidate();
}

const QList<int>& LazyList::tops() const
{
    if (m_tops.isEmpty()) {
        m_tops.reserve(m_keys.size() + 1);
        m_tops.append(0);
        // With a usual height of 30, and 50 measured for the second of three rows, this gives {0,
        // 30, 80, 110}.
        for (const QString& key : m_keys)
            m_tops.append(m_tops.last() + m_measured.value(key, m_usualHeight));
    }
    return m_tops;
}

Span LazyList::contentHeights(int width) const
{
    for (const auto& [key, row] : m_rows.asKeyValueRange()) {
        const int height = heightsOf(row, width).ideal;
        if (height != m_measured.value(key, m_usualHeight)) {
            // The height outlasts the widget, so a row that is retired keeps its measured room.
            m_measured.insert(key, height);
            m_tops.clear();
        }
    }
    return Span::fixed(tops().last());
}

QList<QRect> LazyList::frames(QSize size) const
{
    QList<QRect> frames;
    for (QWidget* row : items()) {
        // An index in `items()` is no position in the list, which may start far above the first
        // row built.
        const qsizetype position = m_positions.value(m_rows.key(row));
        frames.append({0, tops()[position], size.width(), tops()[position + 1] - tops()[position]});
    }
    return frames;
}

void LazyList::arrange()
{
    Box::arrange();
    ScrollView* scroller = enclosingScrollView(this);
    if (!scroller)
        followViewport();
    else if (!std::exchange(m_listening, true))
        scroller->onViewportChange(this, [this] { untracked([this] { followViewport(); }); });
}

void LazyList::followViewport()
{
    const ScrollView* scroller = enclosingScrollView(this);
    const QRect shown = (scroller ? scroller->viewport(this) : rect()).marginsAdded(Insets(0, lookAhead));
    const QList<int> starts = tops();
    QHash<QString, QWidget*> leaving = m_rows;
    QList<QPointer<QWidget>> rows;
    // The last row that starts at or above the top edge: for starts {0, 30, 80, 110} and a top of
    // 40 it is 1. A top above the list gives -1, hence the `max` below.
    const qsizetype first = std::ranges::upper_bound(starts, shown.top()) - starts.begin() - 1;
    for (qsizetype at = std::max<qsizetype>(first, 0); at < m_keys.size() && starts[at] <= shown.bottom(); ++at) {
        const QString key = m_keys[at];
        if (m_positions.value(key) != at)  // a key that is there twice gets one row
            continue;
        if (!leaving.remove(key))
            adopt(m_rows[key] = vstack({.spacing = 0}, m_build(key)));
        rows.append(m_rows[key]);
    }
    for (const QString& key : leaving.keys())
        retire(m_rows.take(key));

    if (std::exchange(m_children, rows) != rows) {
        invalidate();
    } else if (const auto key = std::exchange(m_revealing, std::nullopt); key && m_positions.contains(*key)) {
        // The rows around it were only estimated; it is revealed again until they stand still.
        const qsizetype position = m_positions.value(*key);
        if (!m_rows.contains(*key))
            m_revealing = key;
        const int before = scroller ? scroller->offset() : 0;
        scrollTo(this, QRect(0, starts[position], width(), starts[position + 1] - starts[position]));
        if (!scroller || scroller->offset() == before)
            m_revealing.reset();
    }
}

// Only notes the key; the scrolling waits in `followViewport` until the set of rows stops
// changing. A key that isn't in the list is dropped there.
void LazyList::reveal(const QString& key)
{
    m_revealing = key;
    invalidate();
}

View lazyList(Value<QStringList> keys, std::function<View(const QString&)> build, int usualHeight)
{
    return new LazyList(keys, std::move(build), usualHeight);
}

}  // namespace zelk
