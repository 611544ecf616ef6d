/*
 * Shows a slice of taller content and moves that content behind it. The scroll bar holds the true
 * position: `setOffset`, the wheel, the page keys and `scrollTo` all act on the bar, whose signal
 * copies the value into `m_offset`, places the content again and tells the listeners. `arrange`
 * sets the bar's range from the measured content, so offsets are clamped in one place.
 */
#include "kit/layout/ScrollView.h"

#include "kit/layout/Stack.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace zelk {
namespace {

constexpr int lineStep = 24;
constexpr int revealMargin = 8;

}  // namespace

ScrollView::ScrollView(View content, const ScrollOptions& options)
    : m_options(options)
    , m_content(new Stack)
    , m_bar(new QScrollBar(Qt::Vertical, this))
{
    role = QAccessible::Pane;
    m_content->vertical.align = Align::top;
    m_content->add(content);
    add(m_content);
    m_bar->hide();
    m_bar->raise();
    m_bar->setRange(0, 0);
    m_bar->setSingleStep(lineStep);
    m_bar->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        m_offset = value;
        placeContent();
    });
}

void ScrollView::setOffset(int offset)
{
    m_bar->setValue(offset);
}

QRect ScrollView::viewport(const QWidget* descendant) const
{
    return rect().translated(-descendant->mapTo(this, QPoint()));
}

void ScrollView::onViewportChange(QObject* owner, Action moved)
{
    m_listeners.removeIf([](const auto& listener) { return !listener.first; });
    m_listeners.append({owner, std::move(moved)});
}

Span ScrollView::contentWidths() const
{
    return m_content->widths() | Span::growing();
}

Span ScrollView::contentHeights(int width) const
{
    if (!m_options.maxHeight)
        return Span::growing();
    // With a limit of 300, content of 500 gives a least of 48 and an ideal of 300; content of 30
    // gives 30 for all three.
    const int height = std::min(m_content->heights(width).ideal, *m_options.maxHeight);
    return {std::min(height, 2 * lineStep), height, height};
}

QList<QRect> ScrollView::frames(QSize size) const
{
    if (items().isEmpty())
        return {};
    return {{0, -m_offset.peek(), size.width(), std::max(size.height(), m_content->heights(size.width()).ideal)}};
}

void ScrollView::arrange()
{
    const int beyond = std::max(0, m_content->heights(width()).ideal - height());
    const int thickness = m_bar->sizeHint().width();
    m_bar->setPageStep(height());
    // Lowering the maximum below the value moves the value too, and its signal already places the
    // content; the call at the end serves the case where the value stays.
    m_bar->setMaximum(beyond);
    m_bar->setGeometry(width() - thickness, 0, thickness, height());
    if (const bool needed = m_options.showsBar && beyond > 0; needed == m_bar->isHidden())
        m_bar->setVisible(needed);
    placeContent();
}

void ScrollView::placeContent()
{
    for (const QRect& frame : frames(size()))
        m_content->place(frame);
    // A copy, as a listener may add another while this runs; `owner` is tested just before its
    // call, since an earlier one may have deleted it.
    for (const auto& [owner, moved] : QList(m_listeners)) {
        if (owner)
            moved();
    }
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    const int before = m_bar->value();
    // One wheel notch of 120 becomes 60 pixels.
    const int distance = event->pixelDelta().isNull() ? event->angleDelta().y() / 2 : event->pixelDelta().y();
    setOffset(before - distance);
    // At either end nothing moves, and the ignored event goes on to the parent, such as an outer
    // scroller.
    event->setAccepted(m_bar->value() != before);
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown)
        m_bar->triggerAction(QScrollBar::SliderPageStepAdd);
    else if (event->key() == Qt::Key_PageUp)
        m_bar->triggerAction(QScrollBar::SliderPageStepSub);
    else
        event->ignore();
}

View scrollView(View content, const ScrollOptions& options)
{
    return new ScrollView(content, options);
}

ScrollView* enclosingScrollView(const QWidget* widget)
{
    for (; !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto* scroller = dynamic_cast<ScrollView*>(widget->parentWidget()))
            return scroller;
    }
    return nullptr;
}

void scrollTo(QWidget* widget, std::optional<QRect> area)
{
    const QRect wanted = area.value_or(widget->rect()).marginsAdded(Insets(revealMargin));
    for (ScrollView* scroller = enclosingScrollView(widget); scroller; scroller = enclosingScrollView(scroller)) {
        const QRect shown = scroller->viewport(widget);
        // With 0 to 99 shown, a wanted 150 to 189 moves down by 90. If the area is taller than the
        // view, say 20 to 219, its top wins: min(120, 20) is 20. Above the view the first term is
        // 0 and the negative one is taken.
        const int down = std::min(std::max(0, wanted.bottom() - shown.bottom()), wanted.top() - shown.top());
        scroller->setOffset(untracked([&] { return scroller->offset(); }) + down);
    }
}

}  // namespace zelk
