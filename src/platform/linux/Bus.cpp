#include "platform/linux/Bus.h"

#include "core/Outstanding.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

namespace zelk {
namespace {

void send(const BusObject& object, const QString& method, const QVariantList& arguments, QObject* owner,
    std::function<void(BusReply)> then)
{
    auto message = QDBusMessage::createMethodCall(object.service, object.path, object.interface, method);
    message.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(object.bus.asyncCall(message), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        then(watcher->isError() ? BusReply() : watcher->reply().arguments());
    });
}

}  // namespace

OneShot<BusReply> BusObject::call(const QString& method, const QVariantList& arguments) const
{
    const OneShot<BusReply> reply;
    if (bus.isConnected())
        send(*this, method, arguments, qApp,
            outstanding([reply](BusReply answer) { reply.resolve(std::move(answer)); }));
    else
        reply.resolve();
    return reply;
}

void BusObject::ask(QObject* owner, const QString& method, const QVariantList& arguments,
    std::function<void(const QVariantList&)> then) const
{
    send(*this, method, arguments, owner, [then = std::move(then)](const BusReply& answer) {
        if (answer)
            then(*answer);
    });
}

void BusObject::listen(QObject* owner, const QString& signal, std::function<void(const QVariantList&)> heard) const
{
    auto* listener = new detail::BusListener(owner);
    listener->heard = std::move(heard);
    QDBusConnection(bus).connect(service, path, interface, signal, listener, SLOT(hear(QDBusMessage)));
}

void BusObject::onGone(QObject* owner, std::function<void()> gone) const
{
    auto* watcher = new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange, owner);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, owner,
        [gone = std::move(gone)](const QString&, const QString& formerOwner) {
            if (!formerOwner.isEmpty())
                gone();
        });
}

BusObject portal(const QString& name)
{
    return {QDBusConnection::sessionBus(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal." + name};
}

void detail::BusListener::hear(const QDBusMessage& message) const
{
    const auto handler = heard;  // it may end this listener's owner
    handler(message.arguments());
}

}  // namespace zelk
