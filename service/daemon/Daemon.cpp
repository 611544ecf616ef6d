/*
 * Turns incoming bytes into requests, runs the operation that each one names and sends back one
 * reply line. Operations leave news in the shared context, and sendEvents passes it on after a
 * request, after the hourly purge and after a change on disk. Failures become replies, so a bad
 * request doesn't end the service.
 */
#include "service/daemon/Daemon.h"

#include "core/Clock.h"

namespace zelk::service {
namespace {

const Operation& operationNamed(const QString& name)
{
    // The first match in this order wins, so a name must be unique across the groups. The
    // reference stays valid because the tables are static.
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
    , m_vaultPath(QDir(folder).filePath("vault.kdbx"))
{
    m_context.vault.whenTakenInLater([this] { sendEvents(); });
    Clock::every(this, 1h, [this] {
        purgeExpiredTrash(m_context.vault);
        sendEvents();
    });
    // Other applications replace the file, which changes the folder, or write into it.
    m_watcher.addPaths({folder, m_vaultPath});
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &Daemon::refresh);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &Daemon::refresh);
}

void Daemon::receive(QByteArrayView bytes)
{
    for (const Json& message : m_reader.feed(bytes)) {
        if (message.text("type") == u"req") {
            // The reply goes out before the events that the request caused.
            m_send(answer(message));
            sendEvents();
        }
    }
    for (const Wire::Reader::Refusal& refusal : m_reader.takeRefusals()) {
        // A refused request without a readable id is answered under id 0.
        if (refusal.type == u"req")
            m_send(Wire::failure(refusal.id.value_or(0), refusal.error));
    }
}

QByteArray Daemon::answer(const Json& request)
{
    const qint64 id = request.integer("id", 0);
    try {
        // The vault is refreshed first, so that the operation works on what is on disk now. This
        // is inside the try, so a failure here becomes the request's reply.
        m_context.vault.refresh();
        const Arguments args(request.object("args").value_or(Json()));
        return Wire::success(id, operationNamed(request.text("op", {})).perform(m_context, args));
    } catch (const ZelkError& error) {
        return Wire::failure(id, error);
    } catch (const std::exception& error) {
        return Wire::failure(id, {"error", QString("the zelk service failed: ") + error.what()});
    }
}

void Daemon::refresh()
{
    // A watch ends with the file that it was put on.
    if (!m_watcher.files().contains(m_vaultPath))
        m_watcher.addPath(m_vaultPath);
    m_context.vault.refresh();
    sendEvents();
}

void Daemon::sendEvents()
{
    // The exchange empties the list as it is read, so a record is sent once.
    for (const QJsonObject& record : std::exchange(m_context.activity, {}))
        m_send(Wire::event("activity", record));
    if (m_context.vault.takeChanged())
        m_send(Wire::event("changed", {}));
}

}  // namespace zelk::service
