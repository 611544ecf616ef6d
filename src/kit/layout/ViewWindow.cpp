#include "kit/layout/ViewWindow.h"

#include "kit/layout/Stacks.h"

#include <QMouseEvent>
#include <QScreen>

namespace zelk {
namespace {

constexpr QSize frameAllowance(24, 64);  // the desktop's frame must fit on the screen too
// On Wayland the toolkit is told of no bar, and takes the whole screen as what the bars leave. Plasma's task bar is 44
// points tall, GNOME's top bar 32.
constexpr int barAllowance = 48;

}  // namespace

QSize ViewWindow::room(const QScreen* screen)
{
    const bool barsUntold =
        QGuiApplication::platformName() == u"wayland" && screen->availableGeometry() == screen->geometry();
    return screen->availableSize() - frameAllowance - QSize(0, barsUntold ? barAllowance : 0);
}

ViewWindow::ViewWindow(View content, Sizing sizing)
    : m_sizing(sizing)
{
    vertical.align = Align::top;
    setFocus();
    setContent(content);
}

void ViewWindow::setContent(View content)
{
    if (m_content)
        retire(m_content);
    m_content = vstack({.spacing = 0}, content);
    add(m_content);
}

void ViewWindow::fit()
{
    const QSize room = ViewWindow::room(screen());
    const Span span = widths();
    if (m_sizing == Sizing::fitsContent) {
        const int width = std::max(span.min, std::min(span.ideal, room.width()));
        const Span tall = heights(width);
        const QSize size = QSize(width, std::max(tall.min, std::min(tall.ideal, room.height()))).expandedTo({1, 1});
        if (size != minimumSize() || size != maximumSize())
            setFixedSize(size);
    } else if (const QSize least = QSize(span.min, heights(width()).min).boundedTo(room); least != minimumSize()) {
        setMinimumSize(least);
    }
    settle();
}

void ViewWindow::setVisible(bool visible)
{
    if (visible)
        fit();
    Stack::setVisible(visible);
}

void ViewWindow::mousePressEvent(QMouseEvent* event)
{
    // A click on nothing takes the focus from a field; a click on a button leaves it there.
    const QWidget* focus = focusWidget();
    if (focus && !focus->rect().contains(focus->mapFrom(this, event->position().toPoint())))
        setFocus(Qt::MouseFocusReason);
    Stack::mousePressEvent(event);
}

bool ViewWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        fit();
        break;
    case QEvent::Show:
    case QEvent::WindowActivate:
        // Once its views are built, unless one of them asked for the focus on the way, and once it is in front, or a
        // button would not know that it was handed the focus.
        if (windowType() != Qt::ToolTip)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isActiveWindow())
                        focusFirstControl(this);
                },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return Stack::event(event);
}

}  // namespace zelk
