/*
 * Wraps D-Bus calls, signals and the portals' requests so that callers can await them or tie them
 * to an owner. Calls go through `send`, which turns an error into an empty reply. `askPortal`
 * builds on the rest: it listens for the answer, makes the call, then waits until the answer
 * comes, the portal goes away or `closePortalRequest` gives up the request. The last two find each
 * other by token in `awaitedAnswers`.
 */
#include "platform/linux/Bus.h"

#include "core/Outstanding.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QUuid>

namespace zelk {
namespace {

void send(const BusObject& object, const QString& method, const QVariantList& arguments, QObject* owner,
    std::function<void(BusReply)> then)
{
    auto message = QDBusMessage::createMethodCall(object.service, object.path, object.interface, method);
    message.setArguments(arguments);
    // The watcher is the owner's child: when the owner is deleted first, `then` is never called.
    auto* watcher = new QDBusPendingCallWatcher(object.bus.asyncCall(message, object.timeout), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        // A method that returns nothing still gives a list, though an empty one; only an error
        // gives no list at all.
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
    // A failed call is dropped silently: `then` runs only when there is an answer.
    send(*this, method, arguments, owner, [then = std::move(then)](const BusReply& answer) {
        if (answer)
            then(*answer);
    });
}

void BusObject::listen(QObject* owner, const QString& signal, std::function<void(const QVariantList&)> heard) const
{
    auto* listener = new detail::BusListener(owner);
    listener->heard = std::move(heard);
    // `connect` isn't const but this method is, so it goes through a copy, which stands for the
    // same connection.
    QDBusConnection(bus).connect(service, path, interface, signal, listener, SLOT(hear(QDBusMessage)));
}

void BusObject::onGone(QObject* owner, std::function<void()> gone) const
{
    auto* watcher = new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange, owner);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, owner,
        [gone = std::move(gone)](const QString&, const QString& formerOwner) {
            // A service that has just started had no former owner, and that isn't a loss.
            if (!formerOwner.isEmpty())
                gone();
        });
}

BusObject portal(const QString& name)
{
    return {QDBusConnection::sessionBus(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal." + name};
}

namespace {

BusObject portalRequest(const BusObject& portal, const QString& token)
{
    // The portal's rule for request paths: a connection named ":1.42" becomes "1_42", so the path
    // ends in "/request/1_42/" and the token.
    const QString sender = portal.bus.baseService().mid(1).replace('.', '_');
    return {
        portal.bus, portal.service, portal.path + "/request/" + sender + '/' + token, "org.freedesktop.portal.Request"};
}

/// The answers that requests wait for, by token. A closed request is never answered.
QHash<QString, OneShot<std::optional<PortalAnswer>>>& awaitedAnswers()
{
    static QHash<QString, OneShot<std::optional<PortalAnswer>>> answers;
    return answers;
}

}  // namespace

void closePortalRequest(const BusObject& portal, const QString& token)
{
    portalRequest(portal, token).call("Close");
    // Since no response follows a close, the waiting `askPortal` is released here with an empty
    // answer.
    if (awaitedAnswers().contains(token))
        awaitedAnswers().take(token).resolve();
}

// Options go last among the arguments, so callers leave them out of `arguments`. A caller that may
// want to close the request passes its own `handle_token`. The result is empty when the call
// failed, the portal went away or the request was closed; a refusal by the user still comes as an
// answer, with its code.
Task<std::optional<PortalAnswer>> askPortal(
    BusObject portal, QString method, QVariantList arguments, QVariantMap options)
{
    // The answer comes as a signal, from a path that is known beforehand so that it cannot be missed.
    const QString token = options.value("handle_token", "zelk" + QUuid::createUuid().toString(QUuid::Id128)).toString();
    const BusObject request = portalRequest(portal, token);

    const OneShot<std::optional<PortalAnswer>> answered;
    // Ends both subscriptions with this coroutine, but only from the event loop, in case it is
    // resumed from within one of their handlers.
    const QScopedPointer<QObject, QScopedPointerDeleteLater> listening(new QObject);
    request.listen(listening.get(), "Response", [answered](const QVariantList& answer) {
        answered.resolve(PortalAnswer{answer.value(0).toUInt(), qdbus_cast<QVariantMap>(answer.value(1))});
    });
    request.onGone(listening.get(), [answered] { answered.resolve(); });
    options["handle_token"] = token;
    arguments.append(options);
    // Entered before the call, so that the request can be closed while the call is still under
    // way.
    awaitedAnswers().insert(token, answered);
    if (!co_await portal.call(method, arguments)) {
        awaitedAnswers().remove(token);
        co_return std::nullopt;
    }
    std::optional<PortalAnswer> answer = co_await answered;
    awaitedAnswers().remove(token);
    co_return answer;
}

void detail::BusListener::hear(const QDBusMessage& message) const
{
    const auto handler = heard;  // it may end this listener's owner
    handler(message.arguments());
}

}  // namespace zelk
