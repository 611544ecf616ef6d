// One running copy for a support folder, which later launches hand over to.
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
    int m_folder = -1;
    int m_lock = -1;
    QLocalServer m_server;
};

}  // namespace zelk
