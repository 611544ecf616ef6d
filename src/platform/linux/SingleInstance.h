// One running copy for a support folder, which later launches hand over to, with what their launcher gave them.
#pragma once

#include <QLocalServer>

#include <functional>

namespace zelk {

class SingleInstance {
public:
    explicit SingleInstance(std::function<void()> onReopen);
    SingleInstance(const SingleInstance&) = delete;
    ~SingleInstance();

    /// False when another copy runs; that one is told to reopen.
    bool claim();

private:
    /// Brings the copy that runs forward as the launch would have come: with the desktop's leave, and to the end of
    /// the launch's feedback.
    static void reopen(const QByteArray& token, const QByteArray& launchId, const std::function<void()>& onReopen);

    int m_folder = -1;
    int m_lock = -1;
    QLocalServer m_server;
};

}  // namespace zelk
