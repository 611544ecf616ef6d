/*
 * Plays the service's side towards an application, whose child process connects to a local socket
 * here. What arrives passes from accept's reader to receive, which files replies, records calls,
 * and either holds them or lets answer run the operation's script. The test's own messages leave
 * through write, which first waits for a connection. Writing goes to the latest connection, and
 * m_socket turns null once that is deleted, which is what running looks at.
 */
#include "support/ScriptedService.h"

#include "support/Waiting.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <sys/socket.h>

namespace zelk {

ScriptedService::ScriptedService()
{
    for (const char* list : {"entries", "trash", "log", "backups", "browsers"})
        reply(list, QJsonArray());
    for (const char* object : {"unlock", "codes", "remote_status"})
        reply(object, QJsonObject());

    if (!m_server.listen(m_folder.filePath("socket")))
        qFatal("%s", qPrintable(m_server.errorString()));
    connect(&m_server, &QLocalServer::newConnection, this, &ScriptedService::accept);
}

void ScriptedService::allowOtherUsers() const
{
    // Others may pass through the folder but not list it. Connecting to a socket file on Linux
    // takes write permission on it.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    QFile::setPermissions(
        m_server.fullServerName(), QFile::ReadOther | QFile::WriteOther | QFile::ReadOwner | QFile::WriteOwner);
}

QProcessEnvironment ScriptedService::environment() const
{
    QProcessEnvironment environment;
    environment.insert("ZELK_BIN", QCoreApplication::applicationDirPath() + "/scripted-service");
    environment.insert("ZELK_TEST_SOCKET", m_server.fullServerName());
    return environment;
}

void ScriptedService::reply(const QString& op, const QJsonValue& result)
{
    on(op, [result](const Json&) { return result; });
}

void ScriptedService::fail(const QString& op, const QString& message, const QString& code)
{
    on(op, [=](const Json&) -> QJsonValue { throw ZelkError(code, message); });
}

void ScriptedService::release(const QString& op)
{
    // Taking the list also removes the operation's key, so calls that come later are answered at
    // once.
    for (const Call& call : m_held.take(op))
        answer(call);
}

void ScriptedService::announce(const QString& name, const QJsonObject& data)
{
    write(Wire::event(name, data));
}

qint64 ScriptedService::request(const QString& op, const QJsonObject& args)
{
    const qint64 id = m_nextID++;
    write(Wire::request(id, op, args));
    return id;
}

void ScriptedService::write(const QByteArray& bytes)
{
    // A failed ASSERT_TRUE leaves this method only: request still returns its id, though nothing
    // was sent.
    ASSERT_TRUE(eventually([this] { return running(); })) << "no service was started";
    m_socket->write(bytes);
    m_socket->flush();
}

void ScriptedService::exit(int status)
{
    write(QByteArray("\x04") + char(status));
    // Follows this one socket, since m_socket may already point to a newly launched process.
    const QPointer<QLocalSocket> exiting = m_socket;
    ASSERT_TRUE(eventually([&] { return exiting.isNull(); }));
}

void ScriptedService::settle()
{
    // The pipes keep their order, so once a request of ours is answered, all that was sent before it has arrived.
    qint64 before = 0;
    // Ping ids count down from -1, apart from the positive ids of request, and receive leaves
    // their replies out of m_messages. If two calls arrive in the first round, the count goes from
    // 0 to 2 and a second round follows; when that leaves it at 2, both sides are quiet.
    do {
        before = m_messages;
        flushEvents();
        if (!running())
            return;
        write(Wire::request(--m_lastPing, "ping", {}));
        ASSERT_TRUE(eventually([this] { return m_lastPong == m_lastPing || !running(); }));
        flushEvents();
    } while (m_messages != before);
}

QJsonObject ScriptedService::replyTo(qint64 id)
{
    EXPECT_TRUE(eventually([&] { return replies.contains(id); })) << "request " << id << " was not answered";
    return replies.value(id);
}

QList<QJsonObject> ScriptedService::argsOf(const QString& op) const
{
    QList<QJsonObject> args;
    for (const Call& call : calls) {
        if (call.op == op)
            args.append(call.args);
    }
    return args;
}

QStringList ScriptedService::ops() const
{
    QStringList ops;
    for (const Call& call : calls)
        ops.append(call.op);
    return ops;
}

QStringList ScriptedService::processEnvironment() const
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel names the process at the other end of the socket, whose variables /proc then
    // lists, separated by null characters.
    if (!running() || getsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return {};
    QFile environ(QString("/proc/%1/environ").arg(peer.pid));
    if (!environ.open(QFile::ReadOnly))
        return {};
    return QString::fromUtf8(environ.readAll()).split(QChar::Null, Qt::SkipEmptyParts);
}

void ScriptedService::accept()
{
    ++launches;
    QLocalSocket* socket = m_socket = m_server.nextPendingConnection();
    // Drops the calls of the former process but keeps the keys, so the same operations are held
    // for the new one.
    for (QList<Call>& held : m_held)
        held.clear();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The reader lives in the connection's own lambda, so nothing it keeps between chunks reaches
    // the next process.
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader = Wire::Reader()]() mutable {
        for (const Json& message : reader.feed(socket->readAll()))
            receive(message);
    });
}

void ScriptedService::receive(const Json& message)
{
    const qint64 id = message.integer("id", 0);
    if (id < 0) {
        m_lastPong = id;
        return;
    }
    ++m_messages;
    if (message.text("type") == "res") {
        replies.insert(id, message.raw());
        return;
    }
    const Call call = calls.emplace_back(id, message.text("op", {}), message.value("args").toObject());
    if (m_held.contains(call.op))
        m_held[call.op].append(call);
    else
        answer(call);
}

void ScriptedService::answer(const Call& call)
{
    QByteArray line;
    try {
        // Copied, so that a script may replace itself while it runs. An operation without one has
        // an empty function here, hence the null result.
        const Script script = m_scripts.value(call.op);
        line = Wire::success(call.id, script ? script(call.args) : QJsonValue());
    } catch (const ZelkError& error) {
        line = Wire::failure(call.id, error);
    }
    if (running())
        m_socket->write(line);
}

}  // namespace zelk
