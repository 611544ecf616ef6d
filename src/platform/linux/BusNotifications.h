// Notifications through the desktop's daemon.
#pragma once

#include "platform/NotificationCenter.h"
#include "platform/linux/Bus.h"

#include <QQueue>

namespace zelk {

class BusNotifications final : public QObject, public NotificationCenter {
public:
    BusNotifications();

    Task<bool> reachable() override;
    void post(Notification notification) override;
    void close(const QString& id) override;

private:
    /// With no notification, a closing.
    struct Change {
        QString id;
        std::optional<Notification> notification;
    };

    void enqueue(Change change);
    Task<> sendChanges();
    /// The daemon's number for a shown notification, or 0.
    uint numberOf(const QString& id) const;
    void actionInvoked(uint number, const QString& action);

    BusObject m_daemon;
    QQueue<Change> m_changes;
    bool m_sending = false;
    QHash<uint, Notification> m_shown;
    /// What the daemon gave, before the action, for a window that the action brings forward to take the focus.
    QHash<uint, QString> m_activationTokens;
};

}  // namespace zelk
