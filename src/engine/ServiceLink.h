// One run of the service: its process, and the requests, replies and events on its pipes.
#pragma once

#include "core/Task.h"
#include "core/Wire.h"

#include <QPointer>
#include <QProcess>

#include <map>

namespace zelk {

/// A restart makes a new link, so nothing that was meant for one process, or left over from it, reaches the next.
class ServiceLink : public QObject {
public:
    struct Listener {
        std::function<Task<QJsonObject>(QString op, Json args)> serve;
        std::function<void(const QString& event, const Json& data)> event;
        /// Called after every waiting call has failed. The link may be given to `deleteLater()` from here.
        std::function<void(int status)> exited;
    };

    /// Starts `program daemon`; fails with a `ZelkError` holding the system's description.
    ServiceLink(const QString& program, const QString& logFile, Listener listener, QObject* parent);
    /// Ends a service that still runs.
    ~ServiceLink() override;

    /// Ends only with the reply or with the service's exit; fails with a `ZelkError`.
    Task<QJsonValue> call(qint64 id, QString op, QJsonObject args);

private:
    using Reply = std::variant<QJsonValue, ZelkError>;

    void ingest();
    void settle(const Json& reply);
    Task<> answer(Json request);
    void send(const QByteArray& line);
    void failPending();

    Listener m_listener;
    QProcess m_process;
    Wire::Reader m_reader;
    std::map<qint64, OneShot<Reply>> m_pending;
    bool m_open = true;
};

/// The failure of a call made while no service runs.
ZelkError serviceNotRunning();

}  // namespace zelk
