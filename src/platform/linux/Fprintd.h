// The fingerprint reader, through fprintd.
#pragma once

#include "platform/FingerprintReader.h"
#include "platform/linux/Bus.h"

#include <QDeadlineTimer>

namespace zelk {

class Fprintd final : public QObject, public FingerprintReader {
public:
    explicit Fprintd(QDBusConnection bus);
    ~Fprintd() override;

    bool enrolled() override;
    void listen(std::function<void(Reading)> listener) override;
    void stop() override;

private:
    struct Request;

    // Sets the device and the enrolled flag together, once both bus calls are through.
    Task<> lookForFingers();
    Task<> serve();
    static Task<> verify(BusObject device, std::shared_ptr<Request> request);

    BusObject m_device;
    bool m_enrolled = false;
    QDeadlineTimer m_nextLook;
    // Shared with the running verify(), which still needs it after stop() has let go of it here.
    std::shared_ptr<Request> m_request;
    // True until the last claim is given back, so that one serve() runs at a time.
    bool m_serving = false;
};

}  // namespace zelk
