// The tray item as a status notifier wherever a watcher is or appears, and in the X tray while none is.
#pragma once

#include "platform/TrayItem.h"
#include "platform/linux/StatusNotifierItem.h"

#include <memory>

class QSystemTrayIcon;

namespace zelk {

class LinuxTrayItem final : public QObject, public TrayItem {
public:
    LinuxTrayItem();
    ~LinuxTrayItem() override;

    void show(const Look& look) override;
    QRect geometry() const override;

private:
    void embed(bool inXTray);

    StatusNotifierItem m_item;
    std::unique_ptr<QSystemTrayIcon> m_embedded;
    Look m_look;
};

}  // namespace zelk
