#include "shell/FittedWindow.h"

#include "kit/Kit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace zelk {
namespace {

constexpr int collapsedSize = 10;

View topStrip(const std::optional<QDateTime>& deadline, const std::shared_ptr<Property<bool>>& counting)
{
    constexpr int height = 26;
    if (!deadline)
        return spacer().height(16);
    const auto badge = [deadline] {
        return ClosesIn(*deadline).padding(0, 0, 14, 0).fillWidth(Align::trailing).height(height, Align::bottom);
    };
    return when(*counting, badge, [] { return spacer().height(height); }).keep(counting);
}

/// In place of a frame: the title between a close button and its like in width, empty, so that the title is centred.
/// Pressing anywhere but on the button moves the window.
View titleStrip(const QString& title, Action close)
{
    constexpr int height = 30;
    const View button = IconButton("xmark", "Close", std::move(close));
    return hstack({.spacing = 6, .margins = {8, 0, 8, 0}}, spacer().width(widthsOf(button).ideal),
        text(title)
            .font(Font::headline)
            .ink(Ink::secondary)
            .lineLimit(1)
            .textAlign(Align::center)
            .fillWidth(Align::center),
        button)
        .height(height, Align::center);
}

View arranged(const WindowContent& content, const std::optional<QDateTime>& deadline, const QString& ownTitle,
    Action close, std::shared_ptr<Property<bool>> counting)
{
    View top = ownTitle.isEmpty() ? topStrip(deadline, counting) : titleStrip(ownTitle, std::move(close));
    View column = vstack({.spacing = 0, .align = Align::fill}, top, scrollView(content.body, {.maxHeight = unbounded}),
        content.footer ? View(content.footer).priority(1) : View())
                      .width(content.width > 0 ? content.width : widthsOf(content.body).ideal);
    if (!ownTitle.isEmpty())
        column.border(Palette::raisedStroke, 0);  // where a frame would be
    return content.wash ? column.underlay(RequestWash(*content.wash)) : column;
}

}  // namespace

FittedWindow::FittedWindow(
    const WindowContent& content, const std::optional<QDateTime>& deadline, bool floating, const QString& ownTitle)
    : FittedWindow(content, deadline, floating, ownTitle, std::make_shared<Property<bool>>(true))
{
}

FittedWindow::FittedWindow(const WindowContent& content, const std::optional<QDateTime>& deadline, bool floating,
    const QString& ownTitle, std::shared_ptr<Property<bool>> counting)
    : ViewWindow(arranged(
          content, deadline, ownTitle, [this] { onCloseRequest(); }, counting))
    , m_body(content.body)
    , m_counting(std::move(counting))
{
    // Qt drops the frameless hint from any that asks for a title or a button.
    setWindowFlags(ownTitle.isEmpty()
            ? Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            : Qt::Window | Qt::FramelessWindowHint);
    setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    if (!content.question.isEmpty()) {
        role = QAccessible::Dialog;
        setAccessibleDescription(content.question);
    }
    fit();
}

bool FittedWindow::hasCollapsed() const
{
    return widthsOf(m_body).within(width()) <= collapsedSize || heightsOf(m_body, width()).ideal <= collapsedSize;
}

bool FittedWindow::event(QEvent* event)
{
    // Content that is between two states must not shrink the window to nothing.
    if (event->type() == QEvent::LayoutRequest && hasCollapsed()) {
        settle();
        return true;
    }
    // Some window managers minimise whatever the hints say, and a dialog out of the task bar has no place to return
    // from.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(this, [this] { setWindowState(Qt::WindowNoState); }, Qt::QueuedConnection);
    return ViewWindow::event(event);
}

void FittedWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    onCloseRequest();
}

void FittedWindow::resizeEvent(QResizeEvent*)
{
    const QRect room = screen()->availableGeometry();
    if (const int overhang = frameGeometry().bottom() - room.bottom(); overhang > 0 && isVisible())
        move(x(), std::max(room.top(), y() - overhang));
}

void FittedWindow::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->button() == Qt::LeftButton ? std::optional(event->pos()) : std::nullopt;
}

void FittedWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        m_pressedAt.reset();
    } else if (m_pressedAt && (event->pos() - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressedAt.reset();
        windowHandle()->startSystemMove();
    }
}

}  // namespace zelk
