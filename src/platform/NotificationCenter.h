// The desktop's notifications.
#pragma once

#include "core/Task.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zelk {

/// Its texts are plain: the centre escapes them where the desktop reads markup.
struct Notification {
    struct Action {
        QString id;
        QString title;
        bool operator==(const Action&) const = default;
    };
    /// The action of a click on the notification itself, which every notification has.
    static constexpr QLatin1StringView clicked{"default"};

    QString id;
    QString title;
    QString subtitle;
    QString body;
    QList<Action> actions;
    /// Comes back with the user's action, and never leaves the application.
    QMap<QString, QString> userInfo;
};

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    /// Whether anything is there to show notifications.
    virtual Task<bool> reachable() = 0;
    /// Takes the place of the notification with the same id. Failures are ignored.
    virtual void post(Notification notification) = 0;
    /// Removes a notification, whether it is shown or still on its way.
    virtual void close(const QString& id) = 0;

    /// The user chose one of the actions of one of our notifications, or `Notification::clicked`.
    std::function<void(const Notification& notification, const QString& action)> onAction;
};

}  // namespace zelk
