#include "service/daemon/Daemon.h"

#include "core/Clock.h"

namespace zelk::service {
namespace {

const Operation& operationNamed(const QString& name)
{
    for (const std::span<const Operation> group :
        {vaultOperations(), entryOperations(), trashOperations(), importOperations(), agentOperations()}) {
        for (const Operation& operation : group) {
            if (name == QLatin1StringView(operation.name))
                return operation;
        }
    }
    throw badRequest("the service doesn't know `" + name + u'`');
}

}  // namespace

Daemon::Daemon(const QString& folder, Send send)
    : m_context{Vault(folder), Waits(folder)}
    , m_send(std::move(send))
{
    Clock::every(this, 1h, [this] {
        purgeExpiredTrash(m_context.vault);
        sendEvents();
    });
}

void Daemon::receive(QByteArrayView bytes)
{
    for (const Json& message : m_reader.feed(bytes)) {
        if (message.text("type") == u"req") {
            m_send(answer(message));
            sendEvents();
        }
    }
}

QByteArray Daemon::answer(const Json& request)
{
    const qint64 id = request.integer("id", 0);
    try {
        const Arguments args(request.object("args").value_or(Json()));
        return Wire::success(id, operationNamed(request.text("op", {})).perform(m_context, args));
    } catch (const ZelkError& error) {
        return Wire::failure(id, error);
    } catch (const std::exception& error) {
        return Wire::failure(id, {"error", QString("the zelk service failed: ") + error.what()});
    }
}

void Daemon::sendEvents()
{
    for (const QJsonObject& record : std::exchange(m_context.activity, {}))
        m_send(Wire::event("activity", record));
    if (m_context.vault.takeChanged())
        m_send(Wire::event("changed", {}));
}

}  // namespace zelk::service
