#include "features/menubar/MenuBarExtra.h"

#include "engine/Engine.h"
#include "features/menubar/Glance.h"
#include "features/menubar/MenuBarPanel.h"
#include "kit/Kit.h"
#include "kit/icons/ZelkMark.h"
#include "platform/Platform.h"
#include "shell/Quit.h"
#include "shell/SettingsOpener.h"
#include "system/Prefs.h"
#include "system/Presence.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace zelk {
namespace {

struct MenuBarLabel {
    bool active = Glance::now().has_value();
    bool faded = Engine::shared().state() != EngineState::ready;
    bool onDark = Platform::shared().workspace().hasDarkTray();
    EngineState::Phase phase = Engine::shared().state().phase;
    QString status = Glance::status().text;

    // A tray shows an icon as it is, so the mark must bring the ink that stands out.
    QIcon icon() const { return ZelkMark::menuBar(active, faded, onDark ? Qt::white : Qt::black); }
    TrayItem::Look look(QList<TrayItem::MenuItem> menu) const
    {
        return {icon(), status, phase == EngineState::needsKey || phase == EngineState::failed, std::move(menu)};
    }
    bool operator==(const MenuBarLabel&) const = default;
};

/// The part of a bar at the screen's top or bottom edge that a click at its item went through, so that the panel
/// opens clear of the bar. An item sits in the middle of its bar, which reaches as far inwards from the click as it
/// does outwards. Elsewhere, the point itself.
QRect barAround(QPoint clicked)
{
    constexpr int barsAreThinner = 100;
    const QScreen* screen = QGuiApplication::screenAt(clicked);
    const QRect edges = screen ? screen->geometry() : QRect();
    if (const int below = edges.bottom() - clicked.y(); screen && below >= 0 && below < barsAreThinner)
        return {QPoint(clicked.x(), clicked.y() - below), QPoint(clicked.x(), edges.bottom())};
    if (const int above = clicked.y() - edges.top(); screen && above >= 0 && above < barsAreThinner)
        return {QPoint(clicked.x(), edges.top()), QPoint(clicked.x(), clicked.y() + above)};
    return {clicked, QSize(1, 1)};
}

}  // namespace

MenuBarExtra::MenuBarExtra()
{
    watch(this, [] { return Prefs::shared().showMenuBar(); }, [this](bool shown) { setInserted(shown); });
    watch(
        this, [] { return MenuBarLabel(); },
        [this](const MenuBarLabel& label) {
            if (m_item)
                m_item->show(label.look(menu(label.phase, label.status)));
        });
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
    m_item = Platform::shared().workspace().addTrayItem();
    const MenuBarLabel label;
    m_item->show(label.look(menu(label.phase, label.status)));
    m_item->onActivate = [this](QPoint at) {
        // On some desktops a click on the item first takes the focus from the panel, and must not reopen it.
        if (!m_justLeft.active())
            toggle(at);
    };
}

QList<TrayItem::MenuItem> MenuBarExtra::menu(EngineState::Phase phase, const QString& status)
{
    // The panel's status line and commands, for trays that show a menu of their own where the panel would be.
    const auto leaving = [this](const std::function<void()>& action) {
        return [this, action] {
            dismiss();
            action();
        };
    };
    QList<TrayItem::MenuItem> items{{status}, {}};
    if (phase == EngineState::locked)
        items.append({"Unlock zelk", [] { Engine::shared().unlock("unlock itself"); }});
    if (phase == EngineState::ready)
        items.append({"Lock zelk", [] { Engine::shared().lock(); }});
    items.append({{"Open zelk", leaving(Presence::showMain)}, {"Settings…", leaving([] { SettingsOpener::open(); })},
        {"Quit zelk", leaving(Quit::request)}});
    return items;
}

void MenuBarExtra::toggle(QPoint at)
{
    if (m_panel)
        return dismiss();
    if (!m_item)
        return;
    // Where the desktop decides where every window goes, the panel would open far from the item, as one more
    // window in the task bar: the item's menu stands in for it, and a click that still comes brings up zelk.
    if (!Platform::shared().workspace().placesWindows())
        return Presence::showMain();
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
    // Where the tray says it was clicked, since the older tray's icon may still be there while a newer tray takes
    // the item in; some trays tell neither that nor where the item is, but it has just been clicked.
    const QRect item = m_item->geometry();
    panel->showBeside(!at.isNull() ? barAround(at) : item.isEmpty() ? barAround(QCursor::pos()) : item);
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
