#include "kit/controls/Sheet.h"

#include "kit/layout/Events.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace zelk {

void handsBackFocus(QWidget* blocking)
{
    onEvent(blocking, [blocking](QEvent& event) {
        if (event.type() != QEvent::Hide || !blocking->parentWidget())
            return false;
        // On X11 the toolkit gives the owner's window the keyboard as this one goes, but no widget of it the
        // activation; the desktop's focus event then changes nothing, and the owner stays inactive.
        QMetaObject::invokeMethod(
            qApp,
            [owner = QPointer(blocking->parentWidget()->window())] {
                if (!owner || !owner->isVisible() || QApplication::activeWindow()
                    || QGuiApplication::focusWindow() != owner->windowHandle())
                    return;
                QApplication::setActiveWindow(owner);
            },
            Qt::QueuedConnection);
        return false;
    });
}

SheetWindow::SheetWindow(View content, QWidget* owner)
    : ViewWindow(content)
{
    role = QAccessible::Dialog;
    setParent(owner ? owner->window() : nullptr, Qt::Dialog);
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QApplication::applicationDisplayName());
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocus();
    handsBackFocus(this);
}

void SheetWindow::present()
{
    fit();
    const QWidget* behind = parentWidget() ? parentWidget() : QApplication::activeWindow();
    const QRect room = (behind ? behind : this)->screen()->availableGeometry();
    const QRect over = behind ? behind->geometry() : room;
    move(std::max(room.left(), std::min(over.center().x() - width() / 2, room.right() - width())),
        std::max(room.top(), std::min(over.top() + (over.height() - height()) / 3, room.bottom() - height())));
    // Where the desktop places every window itself, it is told that this is a dialog, and whose.
    Platform::shared().workspace().showAsDialog(this, parentWidget());
    raise();
    activateWindow();
}

void SheetWindow::dismiss()
{
    closed = {};
    retire(this);
}

void SheetWindow::closeEvent(QCloseEvent*)
{
    const Action tell = closed;
    dismiss();
    if (tell)
        tell();
}

View withSheet(View anchor, Binding<bool> shown, Build content)
{
    QWidget* owner = anchor.padding(0);
    const auto open = std::make_shared<QPointer<SheetWindow>>();
    const auto follow = [=] {
        const bool wanted = untracked(shown.get);
        if (*open && !wanted)
            std::exchange(*open, nullptr)->dismiss();
        if (*open || !wanted || !owner->isVisible())
            return;
        *open = new SheetWindow(content(), owner);
        (*open)->closed = [shown] { shown.set(false); };
        QObject::connect(owner, &QObject::destroyed, *open, &QObject::deleteLater);
        (*open)->present();
    };
    onChange(owner, shown.get, [follow](bool) { follow(); });
    // One that is wanted from the start opens over its window, so only after that has.
    return anchor.onShow([=] { QMetaObject::invokeMethod(owner, follow, Qt::QueuedConnection); });
}

}  // namespace zelk
