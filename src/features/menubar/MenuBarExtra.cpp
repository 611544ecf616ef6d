#include "features/menubar/MenuBarExtra.h"

#include "engine/Engine.h"
#include "features/menubar/Glance.h"
#include "features/menubar/MenuBarPanel.h"
#include "kit/Kit.h"
#include "kit/icons/ZelkMark.h"
#include "platform/Platform.h"
#include "system/Prefs.h"
#include "system/Presence.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWindow>

namespace zelk {
namespace {

struct MenuBarLabel {
    bool active = Glance::now().has_value();
    bool faded = Engine::shared().state() != EngineState::ready;
    bool onDark = Platform::shared().workspace().hasDarkTray();

    // A tray shows an icon as it is, so the mark must bring the ink that stands out.
    QIcon icon() const { return ZelkMark::menuBar(active, faded, onDark ? Qt::white : Qt::black); }
    bool operator==(const MenuBarLabel&) const = default;
};

}  // namespace

MenuBarExtra::MenuBarExtra()
{
    watch(this, [] { return Prefs::shared().showMenuBar(); }, [this](bool shown) { setInserted(shown); });
}

MenuBarExtra::~MenuBarExtra()
{
    dismiss();
}

QIcon MenuBarExtra::label() const
{
    return MenuBarLabel().icon();
}

void MenuBarExtra::setInserted(bool inserted)
{
    dismiss();
    m_item.reset();
    if (!inserted)
        return;
    m_item = std::make_unique<QSystemTrayIcon>();
    m_item->setToolTip("zelk");
    watch(
        m_item.get(), [] { return MenuBarLabel(); },
        [this](const MenuBarLabel& label) { m_item->setIcon(label.icon()); });
    connect(m_item.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // On some desktops a click on the item first takes the focus from the panel, and must not reopen it.
        if (reason != QSystemTrayIcon::MiddleClick && !m_justLeft.active())
            toggle();
    });
    m_item->show();
}

void MenuBarExtra::toggle()
{
    if (m_panel)
        return dismiss();
    if (!m_item)
        return;
    // Not a popup, which would keep the keyboard from the unlock prompt and hide from screen readers.
    const Action close = [this] { dismiss(); };
    auto* panel = new FloatingWindow(MenuBarPanel(close), nullptr, Qt::Window);
    panel->setWindowFlag(Qt::WindowStaysOnTopHint);
    panel->setWindowTitle("zelk panel");
    panel->setObjectName("menubar");
    Platform::shared().workspace().keepOutOfTaskBar(panel);
    View(panel).onHide(close).onShortcut(Qt::Key_Escape, close);
    m_panel = panel;
    dismissWhenLeft();
    // Some trays do not tell where the item is, but it has just been clicked.
    const QRect item = m_item->geometry();
    panel->showBeside(item.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : item);
    panel->activateWindow();
}

void MenuBarExtra::dismissWhenLeft()
{
    connect(qApp, &QGuiApplication::focusWindowChanged, m_panel, [this, panel = m_panel, entered = false]() mutable {
        const QWidget* active = QApplication::activeWindow();
        entered |= active == panel;
        // It stays for a prompt or dialog, which it may itself have brought up.
        if (entered && panel == m_panel && (!active || Presence::counts(active->objectName()))) {
            dismiss();
            m_justLeft = Clock::after(this, 300ms, [] {});
        }
    });
}

void MenuBarExtra::dismiss()
{
    if (QWidget* panel = std::exchange(m_panel, nullptr))
        retire(panel);
}

}  // namespace zelk
