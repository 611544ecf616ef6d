#include "platform/linux/BusNotifications.h"

#include "platform/Platform.h"

namespace zelk {
namespace {

QVariantList notifyArguments(const Notification& notification, uint replaces, bool readsMarkup)
{
    QStringList lines{notification.subtitle, notification.body};
    lines.removeAll(QString());
    const QString body = lines.join('\n');

    QStringList actions{Notification::clicked, "Open"};
    for (const auto& [id, title] : notification.actions)
        actions << id << title;

    // The application's name, icon and desktop entry, by which a desktop names its notices and finds its settings.
    const QVariantMap hints{{"desktop-entry", QString(applicationId)}, {"suppress-sound", true}};
    constexpr int desktopsOwnTimeout = -1;
    return {QString(applicationId), replaces, QString(applicationId), notification.title,
        readsMarkup ? body.toHtmlEscaped() : body, actions, hints, desktopsOwnTimeout};
}

}  // namespace

BusNotifications::BusNotifications()
    : m_daemon{QDBusConnection::sessionBus(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
          "org.freedesktop.Notifications"}
{
    m_daemon.listen(this, "ActionInvoked",
        [this](const QVariantList& signal) { actionInvoked(signal.value(0).toUInt(), signal.value(1).toString()); });
    m_daemon.listen(this, "NotificationClosed", [this](const QVariantList& signal) {
        m_shown.remove(signal.value(0).toUInt());
        m_activationTokens.remove(signal.value(0).toUInt());
    });
    m_daemon.listen(this, "ActivationToken", [this](const QVariantList& signal) {
        if (m_shown.contains(signal.value(0).toUInt()))
            m_activationTokens.insert(signal.value(0).toUInt(), signal.value(1).toString());
    });
    // The next daemon gives the same numbers to other applications' notifications.
    m_daemon.onGone(this, [this] { m_shown.clear(); });
}

Task<bool> BusNotifications::reachable()
{
    co_return (co_await m_daemon.call("GetServerInformation")).has_value();
}

void BusNotifications::post(Notification notification)
{
    enqueue({notification.id, notification});
}

void BusNotifications::close(const QString& id)
{
    enqueue({id, std::nullopt});
}

void BusNotifications::enqueue(Change change)
{
    m_changes.removeIf([&](const Change& earlier) { return earlier.id == change.id; });
    m_changes.append(std::move(change));
    if (!m_sending)
        sendChanges();
}

// One at a time: replacing or closing needs the number that the daemon gave in its last reply.
Task<> BusNotifications::sendChanges()
{
    const QPointer<BusNotifications> alive(this);
    m_sending = true;
    while (!m_changes.isEmpty()) {
        const Change change = m_changes.dequeue();
        if (!change.notification) {
            if (const uint number = numberOf(change.id); m_shown.remove(number))
                m_daemon.call("CloseNotification", {number});
            continue;
        }

        const BusReply abilities = co_await m_daemon.call("GetCapabilities");
        if (!alive)
            co_return;
        if (!abilities)
            continue;
        const bool readsMarkup = abilities->value(0).toStringList().contains("body-markup");
        const uint replaced = numberOf(change.id);
        const BusReply shown =
            co_await m_daemon.call("Notify", notifyArguments(*change.notification, replaced, readsMarkup));
        if (!alive)
            co_return;
        if (shown) {
            m_shown.remove(replaced);
            m_shown.insert(shown->value(0).toUInt(), *change.notification);
        }
    }
    m_sending = false;
}

uint BusNotifications::numberOf(const QString& id) const
{
    const auto found = std::ranges::find(m_shown, id, &Notification::id);
    return found == m_shown.end() ? 0 : found.key();
}

void BusNotifications::actionInvoked(uint number, const QString& action)
{
    if (!onAction || !m_shown.contains(number))
        return;
    const Notification notification = m_shown.value(number);
    const QString token = m_activationTokens.take(number);
    if (action != Notification::clicked && !std::ranges::count(notification.actions, action, &Notification::Action::id))
        return;
    // On Wayland a window comes forward only with a token from whoever the user clicked in: here, the daemon.
    // The toolkit takes it from the environment when the action brings a window forward, and it serves once.
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    onAction(notification, action);
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace zelk
