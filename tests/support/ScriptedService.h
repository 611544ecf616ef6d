// A service that the test plays, behind a real child process on real pipes.
#pragma once

#include "core/Wire.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace zelk {

/// It starts out as an empty vault that unlocks. An operation without a script succeeds with a null result.
class ScriptedService : public QObject {
public:
    struct Call {
        qint64 id;
        QString op;
        QJsonObject args;
    };
    /// Gives the result, or throws a `ZelkError`.
    using Script = std::function<QJsonValue(const Json& args)>;

    ScriptedService();

    /// `ZELK_BIN` and what else an application needs to run this as its service.
    QProcessEnvironment environment() const;
    /// Lets an application of another user reach it.
    void allowOtherUsers() const;

    void on(const QString& op, Script script) { m_scripts[op] = std::move(script); }
    void reply(const QString& op, const QJsonValue& result);
    void fail(const QString& op, const QString& message, const QString& code = "error");
    /// Calls of the operation wait for `release`, and are then answered by the script of that moment.
    void hold(const QString& op) { m_held[op]; }
    void release(const QString& op);

    // Each of these waits for a service process to be there, but not for the application to react: see `settle`.

    void announce(const QString& name, const QJsonObject& data = {});
    /// Gives the request's id.
    qint64 request(const QString& op, const QJsonObject& args = {});
    void write(const QByteArray& bytes);
    void exit(int status);

    /// Runs the event loop until neither side has anything more to say.
    void settle();

    /// Waits for the reply to a request and gives the whole message.
    QJsonObject replyTo(qint64 id);
    /// Waits for the reply to a request and gives its result.
    QJsonObject resultOf(qint64 id) { return replyTo(id)["result"].toObject(); }
    /// The arguments of each call of the operation so far.
    QList<QJsonObject> argsOf(const QString& op) const;
    QStringList ops() const;

    bool running() const { return !m_socket.isNull(); }
    /// The variables of the running service process, as any process of the user can read them.
    QStringList processEnvironment() const;

    QList<Call> calls;
    QMultiMap<qint64, QJsonObject> replies;  // by request id
    int launches = 0;

private:
    void accept();
    void receive(const Json& message);
    void answer(const Call& call);

    QTemporaryDir m_folder;
    QLocalServer m_server;
    QPointer<QLocalSocket> m_socket;
    QMap<QString, Script> m_scripts;
    QMap<QString, QList<Call>> m_held;
    qint64 m_nextID = 1;
    qint64 m_messages = 0;
    qint64 m_lastPing = 0;
    qint64 m_lastPong = 0;
};

}  // namespace zelk
