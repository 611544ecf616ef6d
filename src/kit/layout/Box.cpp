/*
 * Sizes a box from its children, places them, paints its frame and moves the keyboard focus
 * through the window. A change in a child reaches invalidate() through the box's Qt layout, drops
 * the cached items and sizes, and climbs to the outermost box, which arranges itself on the next
 * layout request. From there arrangement goes down: settle() calls arrange(), which places the
 * items, and an inner box settles when it is placed. Subclasses supply only content widths,
 * content heights and frames; padding, limits and alignment are added here. Focus follows
 * readingOrder(), the order in which the items were added.
 */
#include "kit/layout/Box.h"

#include "kit/layout/ScrollView.h"
#include "kit/layout/ViewGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace zelk {
namespace {

void collectTabStops(QWidget* widget, const QWidget* focused, QWidgetList& stops)
{
    // The focused widget is listed even if it can't be tabbed to, so that focusNextPrevChild()
    // finds where to go on from. A widget with a focus proxy is left out, as its focus would land
    // on the proxy.
    if (widget == focused || (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()))
        stops.append(widget);
    for (QWidget* child : readingOrder(widget))
        collectTabStops(child, focused, stops);
}

bool takesTyping(const QWidget* widget)
{
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    const auto* editor = qobject_cast<const QPlainTextEdit*>(widget);
    return (line && !line->isReadOnly()) || (editor && !editor->isReadOnly());
}

/// Whether a place comes after another in reading order: below it, or beside it and to its right.
bool liesAfter(const QRect& place, const QRect& other)
{
    // Places that share some height count as one row, even if their tops differ, and then the
    // centres decide.
    if (place.top() >= other.bottom() || place.bottom() <= other.top())
        return place.top() >= other.bottom();
    return place.center().x() > other.center().x();
}

/// The control nearest to where `gone` stood: the first after it, else the last before it, in ever wider surroundings.
/// It goes by places, since a view built later than its neighbours comes later among their parent's children.
QWidget* neighbourOf(QWidget* gone)
{
    const QWidget* window = gone->window();
    const QRect place(gone->mapTo(window, QPoint()), gone->size());
    // The search widens one parent at a time, up to and including the window, so a control in the
    // same group wins over a nearer one outside it.
    for (QWidget* around = gone->parentWidget(); around;
        around = around->isWindow() ? nullptr : around->parentWidget()) {
        QWidgetList stops;
        collectTabStops(around, nullptr, stops);
        stops.removeIf([](const QWidget* stop) { return !stop->isVisible() || !(stop->focusPolicy() & Qt::TabFocus); });
        if (stops.isEmpty())
            continue;
        const auto after = std::ranges::find_if(stops,
            [&](const QWidget* stop) { return liesAfter(QRect(stop->mapTo(window, QPoint()), stop->size()), place); });
        return after != stops.end() ? *after : stops.last();
    }
    return nullptr;
}

/// The outermost of its ancestors that is hidden, else the widget itself.
QWidget* goneBranch(QWidget* widget)
{
    // With a whole section hidden, the search for a neighbour has to start outside that section,
    // not beside the control within it.
    QWidget* branch = widget;
    for (QWidget* above = widget; above && !above->isWindow(); above = above->parentWidget()) {
        if (above->isHidden())
            branch = above;
    }
    return branch;
}

}  // namespace

/// Lays nothing out. It is there because Qt tells a widget's layout at once when a child changes its size or hides.
class Box::Hook final : public QLayout {
public:
    explicit Hook(Box& box)
        : m_box(box)
    {
        // A disabled layout doesn't arrange the widget when events come in, which is left to
        // settle(), but Qt still calls its invalidate().
        setEnabled(false);
    }

    void invalidate() override { m_box.invalidate(); }

    // A Qt layout that holds the box asks these, not the box.
    QSize sizeHint() const override { return m_box.sizeHint(); }
    QSize minimumSize() const override { return m_box.minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_box.heightForWidth(width); }

    int count() const override { return 0; }
    void addItem(QLayoutItem*) override { qFatal("a box takes its children through add()"); }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }

private:
    Box& m_box;
};

Span Box::Limits::applied(Span content) const
{
    // Hugging pins the content to its ideal before the limits apply, and filling lifts only the
    // maximum. With min 30 and max 60, a content of 20, 50, 80 becomes 30, 50, 60, or 50
    // throughout if it hugs. Where min exceeds max, min wins.
    if (hugs)
        content = Span::fixed(content.ideal);
    const auto limit = [this](int size) { return std::max(min, std::min(size, max)); };
    return {limit(content.min), limit(content.ideal), limit(fills ? unbounded : content.max)};
}

Box::Box()
{
    setLayout(new Hook(*this));
}

Box::~Box()
{
    // The hook refers to this box, so it must go while the box's members still exist. QWidget's
    // destructor would delete it only after them.
    delete layout();
}

void Box::add(QWidget* child)
{
    if (!child)
        return;
    m_children.append(child);
    adopt(child);
    invalidate();
}

void Box::adopt(QWidget* child)
{
    // Asked before setParent(), which hides the widget by itself. Only a child that was hidden on
    // purpose stays hidden; the others are shown below.
    const bool keptHidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    child->setParent(this);
    if (auto* group = dynamic_cast<ViewGroup*>(child)) {
        group->dissolveInto(this);
    } else if (!keptHidden && child->isHidden()) {
        child->resize(0, 0);  // until it is placed
        child->show();
    }
}

const QWidgetList& Box::items() const
{
    // The list lasts until the next invalidate(), which also ends any reference to it that a
    // caller holds.
    if (!m_items) {
        QWidgetList items;
        collect(m_children, items);
        m_items = std::move(items);
    }
    return *m_items;
}

void Box::collect(const QList<QPointer<QWidget>>& children, QWidgetList& items) const
{
    for (QWidget* child : children) {
        // Passes over children that were destroyed and those that have since moved to another
        // parent, which may still be in the list.
        if (!child || child->parentWidget() != this)
            continue;
        const auto* element = dynamic_cast<Element*>(child);
        if (const auto* group = dynamic_cast<const ViewGroup*>(element))
            collect(group->m_children, items);
        else if (element && element->isVacant())
            child->resize(0, 0);
        else if (!child->isHidden())
            items.append(child);
    }
}

void Box::invalidate()
{
    m_items.reset();
    m_widths.reset();
    m_bleed.reset();
    m_heights.clear();
    // Forgetting the arranged bounds makes settle() arrange again even if the size stays the same.
    m_arrangedFor.reset();
    // Qt passes this on to the parent's layout, which in a parent box is its hook, so the parent's
    // caches go too.
    updateGeometry();
    // Only the outermost box asks for a new pass, as the inner ones are placed by their parents.
    // The event is posted, so several changes in a row can share one pass. Before the first
    // arrangement, showing or resizing the box starts it.
    if (m_everArranged && isOutermost())
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool Box::isOutermost() const
{
    return isWindow() || !dynamic_cast<Box*>(parentWidget());
}

void Box::settle()
{
    m_everArranged = true;
    // The bounds are noted before arranging, so a nested call with the same bounds does nothing,
    // while an invalidate() during the pass clears them and leaves the box due for another.
    if (std::exchange(m_arrangedFor, bounds()) != bounds())
        untracked([this] { arrange(); });
}

Span Box::widths() const
{
    // Padding goes in before the limits, so these hold for the whole box: a content of 50 with 10
    // on each side is 70, and a max of 60 cuts it to 60.
    if (!m_widths)
        m_widths = horizontal.applied(contentWidths() + Span::fixed(padding.left() + padding.right()));
    return *m_widths;
}

Span Box::heights(int width) const
{
    for (const auto& [known, span] : m_heights) {
        if (known == width)
            return span;
    }
    const Span content = contentHeights(contentWidth(width - padding.left() - padding.right()));
    const Span span = vertical.applied(content + Span::fixed(padding.top() + padding.bottom()));
    // Keeps the answers for a few widths, since one pass may ask about several; when full, the
    // oldest goes first.
    if (m_heights.size() == m_heights.capacity())
        m_heights.remove(0);
    m_heights.append({width, span});
    return span;
}

int Box::contentWidth(int room) const
{
    room = std::max(0, room);
    if (horizontal.align == Align::fill)
        return room;
    // A child that is too wide sticks out alone, rather than taking the others with it.
    const int width = contentWidths().within(room);
    // Where within() gives 120 for a room of 100, a lone child keeps 120, but several are laid out
    // in 100.
    return items().size() > 1 ? std::min(width, room) : width;
}

QRect Box::contentRect(QSize size) const
{
    const QRect room = QRect(QPoint(), size).marginsRemoved(padding);
    const int width = contentWidth(room.width());
    // Measured at the width just found, since the height of wrapping content depends on it.
    const int height =
        vertical.align == Align::fill ? std::max(0, room.height()) : contentHeights(width).within(room.height());
    return {room.x() + alignedOffset(horizontal.align, width, room.width()),
        room.y() + alignedOffset(vertical.align, height, room.height()), width, height};
}

std::optional<int> Box::baseline(QSize size) const
{
    const QRect content = contentRect(size);
    const QList<QRect> places = frames(content.size());
    for (qsizetype index = 0; index < places.size(); ++index) {
        // The first item that has a baseline decides, with its line moved from its own place into
        // the box's coordinates.
        if (const auto line = baselineOf(items()[index], places[index].size()))
            return content.y() + places[index].y() + *line;
    }
    return std::nullopt;
}

QMargins Box::bleed() const
{
    if (!m_bleed) {
        QMargins children;
        for (const QWidget* item : items())
            children = children | bleedOf(item);
        // Padding absorbs what children stick out: 12 with a padding of 8 leaves 4. The shadow
        // counts from the box's own edge, so on each side the larger of the two holds.
        m_bleed = (children - padding) | look.shadow.reach();
    }
    return *m_bleed;
}

bool Box::isVacant() const
{
    // An empty stack with a frame of its own keeps the place free for what may come.
    return items().isEmpty() && (wrapped || (horizontal.min == 0 && vertical.min == 0));
}

void Box::place(const QRect& frame)
{
    Element::place(frame);
    // An inner box is arranged here, because event() settles only the outermost one.
    settle();
}

void Box::arrange()
{
    const QRect content = contentRect(bounds().size()).translated(bounds().topLeft());
    const QList<QRect> places = frames(content.size());
    // A copy, since placing an item may invalidate the box and drop the cached list.
    const QWidgetList placed = items();
    for (qsizetype index = 0; index < places.size(); ++index)
        placeAt(placed[index], places[index].translated(content.topLeft()));
}

void Box::paint(QPainter& painter)
{
    const Color fill = look.hoverFill && isEnabled() && isHovered() ? *look.hoverFill : look.fill;
    // The shadow is painted before any clip is set, so an ancestor's rounded outline doesn't cut
    // it off.
    paintShadow(painter, bounds(), look.radius, look.shadow);
    if (fill != Color() || look.backdrop)
        clipToAncestor(painter);
    fillRounded(painter, bounds(), look.radius, fill);
    if (look.backdrop) {
        painter.save();
        look.backdrop(painter, bounds());
        painter.restore();
    }
    strokeRounded(painter, bounds(), look.radius, look.border, look.borderWidth);
}

void Box::clipToAncestor(QPainter& painter) const
{
    for (const QWidget* inner = this; !inner->isWindow(); inner = inner->parentWidget()) {
        if (const auto* box = dynamic_cast<const Box*>(inner->parentWidget()); box && box->look.clips) {
            const QRect outline = box->bounds().translated(-mapTo(box, QPoint()));
            // A rounded corner cuts in by about 0.29 of its radius at its deepest, so a box that
            // stays a third away from each edge needs no clip: for a radius of 12, that is 4
            // pixels.
            const int corner = int(std::min(box->look.radius / 3, 1000.));
            if (!outline.marginsRemoved(Insets(corner)).contains(bounds()))
                painter.setClipPath(roundedPath(outline, box->look.radius));
            return;
        }
    }
}

bool Box::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildRemoved:
        // A destroyed child shows up as a null pointer in the list, and those entries are swept
        // out here.
        if (static_cast<QChildEvent*>(event)->child()->isWidgetType() || m_children.contains(nullptr)) {
            m_children.removeAll(nullptr);
            invalidate();
        }
        break;
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Show:
        if (isOutermost())
            settle();
        break;
    default:
        break;
    }
    return Element::event(event);
}

namespace {

constexpr const char* handedKey = "zelkHandedFocus";

void handFocus(QWidget* control)
{
    // Set before the focus moves, so that the control can already ask takeHandedFocus() while it
    // handles the focus event.
    control->setProperty(handedKey, true);
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace

bool takeHandedFocus(QWidget* control)
{
    const bool handed = control->property(handedKey).toBool();
    // Clearing the mark makes it count once: a later focus by the user is not taken for a handed
    // one.
    control->setProperty(handedKey, QVariant());
    return handed;
}

bool Box::focusNextPrevChild(bool next)
{
    QWidget* const focused = window()->focusWidget();
    if (focused && !(focused->isVisible() && focused->isEnabled())) {
        // Qt moves the focus on from a control that goes away: to the one beside it, else to the first one there is.
        if (QWidget* neighbour = neighbourOf(goneBranch(focused))) {
            handFocus(neighbour);
        } else {
            window()->setFocus();
            // Looks for a control only after the current change is through. The window may be gone
            // by then, hence the guarded pointer, and focusFirstControl() leaves a focus that was
            // set in the meantime alone.
            QMetaObject::invokeMethod(
                window(),
                [window = QPointer(window())] {
                    if (window)
                        focusFirstControl(window);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    QWidgetList stops;
    collectTabStops(window(), focused, stops);
    if (stops.isEmpty())
        return false;
    const qsizetype current = stops.indexOf(focused);
    for (qsizetype step = 1; step <= stops.size(); ++step) {
        // Wraps at both ends. Among 4 stops, going back from index 0 gives 0 + 4 - 1 = 3. With no
        // focus, current is -1, so forward starts at 0 and backward at the last.
        const qsizetype index = next ? current + step : std::max<qsizetype>(current, 0) + stops.size() - step;
        if (QWidget* stop = stops[index % stops.size()]; stop->focusPolicy() & Qt::TabFocus) {
            // Qt asks for the first stop itself as a window that has none comes forward.
            if (!focused || focused == window())
                handFocus(stop);
            else
                stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            scrollTo(stop);
            return true;
        }
    }
    return false;
}

void focusFirstControl(QWidget* window)
{
    // Focus on the window itself counts as none, since that is where focusNextPrevChild() parks
    // it.
    if (QWidget* focused = window->focusWidget(); focused && focused != window)
        return;
    QWidgetList stops;
    collectTabStops(window, nullptr, stops);
    // Of a row of tabs or choices, only the chosen one.
    stops.removeIf([window](QWidget* stop) {
        const QAccessibleInterface* described = QAccessible::queryAccessibleInterface(stop);
        const bool oneOfMany =
            described->role() == QAccessible::PageTab || described->role() == QAccessible::RadioButton;
        return stop == window || (oneOfMany && !described->state().checked);
    });
    // A field to type in comes before the first stop, even if it stands further down.
    const auto field = std::ranges::find_if(stops, takesTyping);
    if (!stops.isEmpty())
        handFocus(field != stops.end() ? *field : stops.first());
}

int alignedOffset(Align align, int size, int room)
{
    // Leading and fill give 0. The offset is negative for what is larger than its room: 120
    // centred in 100 starts at -10 and sticks out evenly.
    return align == Align::center ? (room - size) / 2 : align == Align::trailing ? room - size : 0;
}

QWidgetList readingOrder(const QWidget* widget)
{
    // Screen readers get their children from here as well, so they and the Tab key go through a
    // box in the same order.
    if (const auto* box = dynamic_cast<const Box*>(widget))
        return box->items();
    QWidgetList children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* child) { return child->isHidden() || child->isWindow(); });
    return children;
}

}  // namespace zelk
