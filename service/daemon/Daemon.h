// The service's side of the line protocol, apart from any pipe: bytes go in, replies and events come out.
#pragma once

#include "core/Wire.h"
#include "service/daemon/Operations.h"

#include <QFileSystemWatcher>
#include <QObject>

namespace zelk::service {

class Daemon : public QObject {
public:
    using Send = std::function<void(const QByteArray& line)>;

    Daemon(const QString& folder, Send send);

    /// Answers, in order, every request that these bytes complete.
    void receive(QByteArrayView bytes);

private:
    QByteArray answer(const Json& request);
    void sendEvents();

    /// Takes in what another application saved, and says so.
    void refresh();

    Context m_context;
    Send m_send;
    QString m_vaultPath;
    Wire::Reader m_reader;
    QFileSystemWatcher m_watcher;
};

}  // namespace zelk::service
