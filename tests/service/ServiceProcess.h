// The real `zelk daemon` on pipes, for the tests and benchmarks that need a process.
#pragma once

#include "core/Wire.h"

#include <QCoreApplication>
#include <QProcess>

namespace zelk::service {

class ServiceProcess : public QProcess {
public:
    static QString executable() { return QCoreApplication::applicationDirPath() + "/zelk"; }

    explicit ServiceProcess(const QString& folder)
    {
        qputenv("ZELK_HOME", folder.toLocal8Bit());
        start(executable(), {"daemon"});
        waitForStarted();
    }

    ~ServiceProcess() override
    {
        closeWriteChannel();
        waitForFinished();
    }

    /// The next reply; an empty object once the service has gone.
    Json nextReply()
    {
        do {
            m_messages += m_reader.feed(readAllStandardOutput());
            m_messages.removeIf([](const Json& message) { return message.text("type") != u"res"; });
        } while (m_messages.isEmpty() && waitForReadyRead(120'000));
        return m_messages.isEmpty() ? Json() : m_messages.takeFirst();
    }

    Json call(const QString& op, const QJsonObject& args = {})
    {
        write(Wire::request(1, op, args));
        return nextReply();
    }

private:
    Wire::Reader m_reader;
    QList<Json> m_messages;
};

}  // namespace zelk::service
