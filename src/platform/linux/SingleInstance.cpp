#include "platform/linux/SingleInstance.h"

#include "core/Environment.h"
#include "core/ZelkError.h"
#include "platform/linux/X11.h"

#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelk {
namespace {

// What a launcher hands the program that it starts, so that the desktop lets its window come forward and ends the
// launch's feedback: a token on Wayland, a startup id on X11. A later launch hands them on to the copy that runs.
constexpr const char* waylandToken = "XDG_ACTIVATION_TOKEN";
constexpr const char* startupId = "DESKTOP_STARTUP_ID";
// Either is a short text of printable characters; anything longer or stranger is no launcher's.
constexpr qsizetype longestLaunch = 4096;

/// As this launch was given them: read before the toolkit starts, which takes the startup id out of the environment.
const QByteArray launchedWith = [] {
    QByteArray given;
    for (const char* name : {waylandToken, startupId}) {
        if (const QByteArray value = qgetenv(name); !value.isEmpty())
            given += name + ('=' + value) + '\n';
    }
    return given;
}();

bool knock(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(launchedWith);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

/// The lines "NAME=value" that a later launch wrote, of the names above.
QMap<QByteArray, QByteArray> launchOf(const QByteArray& written)
{
    QMap<QByteArray, QByteArray> launch;
    if (written.size() > longestLaunch)
        return launch;
    for (const QByteArray& line : written.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray name = line.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1);
        const bool printable = std::ranges::all_of(value, [](char c) { return c > ' ' && c < 127; });
        if ((name == waylandToken || name == startupId) && !value.isEmpty() && printable)
            launch.insert(name, value);
    }
    return launch;
}

}  // namespace

SingleInstance::SingleInstance(std::function<void()> onReopen)
{
    QObject::connect(&m_server, &QLocalServer::newConnection, [this, onReopen = std::move(onReopen)] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            // The launch has said all once it hangs up; one that says nothing in a while has said all too.
            auto heard = std::make_shared<bool>(false);
            const auto reopen = [socket, onReopen, heard] {
                if (std::exchange(*heard, true))
                    return;
                const QMap<QByteArray, QByteArray> launch = launchOf(socket->read(longestLaunch + 1));
                socket->deleteLater();
                SingleInstance::reopen(launch.value(waylandToken), launch.value(startupId), onReopen);
            };
            QObject::connect(socket, &QLocalSocket::disconnected, socket, reopen, Qt::QueuedConnection);
            QTimer::singleShot(1000, socket, reopen);
            if (socket->state() == QLocalSocket::UnconnectedState)
                QMetaObject::invokeMethod(socket, reopen, Qt::QueuedConnection);
        }
    });
}

void SingleInstance::reopen(const QByteArray& token, const QByteArray& launchId, const std::function<void()>& onReopen)
{
    // The toolkit takes the token from the environment when a window comes forward, and it serves once.
    if (!token.isEmpty())
        qputenv(waylandToken, token);
    if (!launchId.isEmpty() && X11::connection())
        X11::takeLaunchTime(launchId);
    onReopen();
    qunsetenv(waylandToken);
    if (!launchId.isEmpty() && X11::connection())
        X11::endLaunch(launchId);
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
