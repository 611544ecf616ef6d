/*
 * Builds the pages when the window is shown and replaces them with an empty view when it is
 * hidden. A close request never destroys the window: it is ignored, and a task hides the window
 * once `UIState` agrees to leave.
 */
#include "app/MainWindow.h"

#include "app/Commands.h"
#include "engine/Engine.h"
#include "features/vault/MainView.h"
#include "kit/Kit.h"
#include "shell/Placement.h"
#include "shell/UIState.h"
#include "system/Presence.h"

#include <QCloseEvent>

namespace zelk {
namespace {

constexpr QSize defaultSize(1040, 680);
constexpr QSize leastSize(760, 520);

// The wait may outlast the window, hence the `QPointer`, which turns null when the window is
// deleted.
Task<> closeUnlessEditing(QPointer<QWidget> window)
{
    if (co_await UIState::shared().leave() && window)
        window->hide();
}

}  // namespace

MainWindow::MainWindow()
    : ViewWindow({}, Sizing::resizable)
{
    setWindowTitle("zelk");
    resize(defaultSize.boundedTo(room(screen())));
    centreOnScreen(this);
    Presence::adopt(this, "main");
}

void MainWindow::setVisible(bool visible)
{
    // Qt may repeat a call with the same value; only a real change rebuilds the content.
    if (std::exchange(m_open, visible) != visible) {
        Engine::shared().setPanelVisible(visible);
        setContent(visible ? vstack({.spacing = 0, .align = Align::fill}, makeMenuBar(this), divider(), MainView())
                                 .minWidth(leastSize.width())
                                 .minHeight(leastSize.height())
                           : View());
    }
    ViewWindow::setVisible(visible);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    closeUnlessEditing(this);
}

}  // namespace zelk
