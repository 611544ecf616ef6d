#include "platform/linux/SingleInstance.h"

#include "core/Environment.h"
#include "core/ZelkError.h"

#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelk {
namespace {

bool knock(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    return socket.waitForConnected(1000);
}

}  // namespace

SingleInstance::SingleInstance(std::function<void()> onReopen)
{
    QObject::connect(&m_server, &QLocalServer::newConnection, [this, onReopen = std::move(onReopen)] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            socket->deleteLater();
        onReopen();
    });
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    for (const int descriptor : {m_lock, m_folder}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

bool SingleInstance::claim()
{
    if (m_server.isListening())
        return true;
    try {
        Environment::makeSupportDir();
    } catch (const ZelkError&) {
        return true;  // the main window will say what is wrong with the folder
    }
    m_folder = open(QFile::encodeName(Environment::supportDir()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_lock = openat(m_folder, ".app.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0)
        return true;  // the service will say what is wrong with the folder

    // A socket's path holds little more than a hundred bytes; this one fits however deep the folder lies.
    const QString socketPath = QString("/proc/self/fd/%1/.app.socket").arg(m_folder);

    // The kernel drops the lock with its process. Its holder does not listen while it is starting or quitting.
    for (int attempt = 0; flock(m_lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; ++attempt) {
        if (knock(socketPath) || attempt == 100)
            return false;
        QThread::msleep(20);
    }
    QLocalServer::removeServer(socketPath);
    m_server.listen(socketPath);
    return true;
}

}  // namespace zelk
