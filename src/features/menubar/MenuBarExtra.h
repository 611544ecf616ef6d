// The application's item in the desktop's tray, there while the preference says so, and the window of its panel.
#pragma once

#include "core/Clock.h"
#include "model/EngineState.h"
#include "platform/TrayItem.h"

#include <QPointer>

#include <memory>

namespace zelk {

class MenuBarExtra : public QObject, public Shared<MenuBarExtra> {
public:
    MenuBarExtra();
    ~MenuBarExtra() override;

    /// Whether the item is offered to the tray. A desktop may have none to show it in.
    bool isInserted() const { return m_item != nullptr; }
    /// The mark as the item shows it now: filled while an agent is at work, faded unless the vault is open.
    QIcon label() const;

    /// What a click on the item does: opens the panel beside it, or near the point the tray gives, or closes it.
    void toggle(QPoint at = {});
    void dismiss();
    /// Null while it is closed.
    QWidget* panel() const { return m_panel; }

private:
    void setInserted(bool inserted);
    QList<TrayItem::MenuItem> menu(EngineState::Phase phase, const QString& status);
    void dismissWhenLeft();

    std::unique_ptr<TrayItem> m_item;
    QPointer<QWidget> m_panel;
    Timer m_justLeft;
};

}  // namespace zelk
