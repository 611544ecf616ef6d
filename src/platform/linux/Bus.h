// An object on a D-Bus, called and listened to without ever waiting for its service.
#pragma once

#include "core/Task.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

namespace zelk {

/// The arguments of a reply; none when the call failed.
using BusReply = std::optional<QVariantList>;

struct BusObject {
    OneShot<BusReply> call(const QString& method, const QVariantList& arguments = {}) const;
    /// Hands `then` the reply to a call that succeeded, unless `owner` has gone by then.
    void ask(QObject* owner, const QString& method, const QVariantList& arguments,
        std::function<void(const QVariantList&)> then) const;
    /// Hears a signal for as long as `owner` lives, and only from the owner of `service`. An empty service or path
    /// stands for any.
    void listen(QObject* owner, const QString& signal, std::function<void(const QVariantList&)> heard) const;
    /// Calls `gone` each time the service's owner leaves or is replaced.
    void onGone(QObject* owner, std::function<void()> gone) const;

    QDBusConnection bus;
    QString service;
    QString path;
    QString interface;
    /// How long a call waits for its answer, in milliseconds; the bus's own limit when negative.
    int timeout = -1;
};

/// One of the desktop portal's interfaces, such as "Settings".
BusObject portal(const QString& name);

struct PortalAnswer {
    /// 0 when it went through, 1 when the user cancelled, 2 when it ended otherwise.
    uint response;
    QVariantMap results;
};

/// Calls a portal's method that answers later, through a request object, and gives that answer. `options` go last
/// among the arguments; a "handle_token" among them names the request, else a new one does. Nothing when the call
/// fails, the portal leaves or the request is closed before it answers.
Task<std::optional<PortalAnswer>> askPortal(
    BusObject portal, QString method, QVariantList arguments, QVariantMap options);
/// Ends what the portal shows for the request that `askPortal` made under this token, which then gives nothing.
void closePortalRequest(const BusObject& portal, const QString& token);

namespace detail {

/// Qt delivers a bus's signals only to slots.
class BusListener final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    std::function<void(const QVariantList&)> heard;

public Q_SLOTS:
    void hear(const QDBusMessage& message) const;
};

}  // namespace detail
}  // namespace zelk
