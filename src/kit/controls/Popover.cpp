/*
 * Places frameless windows beside a rectangle of the screen and keeps them there when their size
 * changes. A popover follows its flag: true builds a new window, false retires it, and a window
 * that hides on its own sets the flag back to false.
 */
#include "kit/controls/Popover.h"

#include "kit/style/Style.h"
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelk {
namespace {

// Kept between window and anchor, and between window and the edges of the screen.
constexpr int gap = 5;

}  // namespace

FloatingWindow::FloatingWindow(View content, QWidget* owner, Qt::WindowType kind, double radius)
    : ViewWindow(content)
{
    setParent(owner, kind | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMouseReplay);  // or the click on its button that closes it would open it again
    look = {.fill = Palette::raised, .border = Palette::raisedStroke, .radius = radius, .clips = true};
    if (kind == Qt::Popup)
        setFocus();
}

void FloatingWindow::showBeside(const QRect& anchor, Align align)
{
    m_anchor = anchor;
    m_align = align;
    // Fitting comes before placing, since the position depends on the final width and height.
    fit();
    moveBesideAnchor();
    show();
}

void FloatingWindow::moveBesideAnchor()
{
    const QScreen* under = QGuiApplication::screenAt(m_anchor->center());
    const QRect room = (under ? under : screen())->availableGeometry().marginsRemoved(Insets(gap));
    const int x = m_anchor->x() + alignedOffset(m_align, width(), m_anchor->width());
    const int below = m_anchor->bottom() + 1 + gap;
    // With an anchor from y 770 to 799 and room down to 894, a window 200 high would start at 805
    // and end too low, so it goes above, at 770 - 5 - 200 = 565.
    const int y = below + height() <= room.bottom() ? below : m_anchor->top() - gap - height();
    // The left and top limits are applied last, so a window larger than the room keeps its top
    // left corner in view.
    const QPoint topLeft(std::max(room.left(), std::min(x, room.right() + 1 - width())),
        std::max(room.top(), std::min(y, room.bottom() + 1 - height())));
    // A popup is placed beside its owner by the toolkit; a window of its own only where the desktop lets it.
    if (windowType() == Qt::Window)
        Platform::shared().workspace().place(this, topLeft);
    else
        move(topLeft);
}

void FloatingWindow::resizeEvent(QResizeEvent*)
{
    Style::roundWindow(this, look.radius);
    if (m_anchor)
        moveBesideAnchor();
}

View withPopover(View anchor, Binding<bool> shown, Build content)
{
    QWidget* owner = anchor.padding(0);
    watch(owner, shown.get, [=, open = QPointer<FloatingWindow>()](bool wanted) mutable {
        if (QWidget* closing = std::exchange(open, nullptr))
            retire(closing);
        if (!wanted)
            return;
        open = new FloatingWindow(content(), owner);
        View(open).onHide([shown] { shown.set(false); });
        open->showBeside({owner->mapToGlobal(QPoint()), owner->size()});
    });
    return anchor;
}

}  // namespace zelk
