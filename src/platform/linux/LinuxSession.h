// The session as logind, the screen savers, the X server and the session manager tell of it.
#pragma once

#include "platform/Session.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/WaylandIdle.h"

#include <QAbstractNativeEventFilter>

namespace zelk {

class LinuxSession final : public QObject, public Session, private QAbstractNativeEventFilter {
public:
    LinuxSession();
    ~LinuxSession() override;

    Task<std::optional<Duration>> idleTime() override;
    bool claimInstance() override { return m_instance.claim(); }

private:
    void watchForSleep();
    void watchForBlanking();
    void watchForLogOut();
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    SingleInstance m_instance;
    WaylandIdle m_wayland;
    int m_blankingEvent = -1;
};

}  // namespace zelk
