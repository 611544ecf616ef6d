#include "features/menubar/MenuBarExtra.h"

#include "engine/Engine.h"
#include "features/menubar/Glance.h"
#include "features/menubar/MenuBarPanel.h"
#include "kit/Kit.h"
#include "kit/icons/ZelkMark.h"
#include "platform/Platform.h"
#include "system/Prefs.h"

#include <QSystemTrayIcon>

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
        if (reason != QSystemTrayIcon::MiddleClick)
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
    const Action close = [this] { dismiss(); };
    auto* panel = new FloatingWindow(MenuBarPanel(close), nullptr);
    panel->setObjectName("menubar");
    panel->setAccessibleName("zelk");
    View(panel).onHide(close);
    m_panel = panel;
    // Some trays do not tell where the item is, but it has just been clicked.
    const QRect item = m_item->geometry();
    panel->showBeside(item.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : item);
}

void MenuBarExtra::dismiss()
{
    if (QWidget* panel = std::exchange(m_panel, nullptr))
        retire(panel);
}

}  // namespace zelk
