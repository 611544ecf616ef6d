// The service's side of the line protocol, apart from any pipe: bytes go in, replies and events come out.
#pragma once

#include "core/Wire.h"
#include "service/daemon/Operations.h"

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

    Context m_context;
    Send m_send;
    Wire::Reader m_reader;
};

}  // namespace zelk::service
