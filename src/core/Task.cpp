#include "core/Task.h"

#include "core/Outstanding.h"

#include <QThread>

namespace zelk {

OneShot<> detail::runOnThread(std::function<void()> work)
{
    // A thread of its own, not the pool's: a keyring or PAM call can block for minutes, and the pool is joined at exit.
    const OneShot<> done;
    QThread* thread = QThread::create(std::move(work));
    QObject::connect(thread, &QThread::finished, thread, outstanding([thread, done] {
        thread->wait();
        thread->deleteLater();
        done.resolve();
    }));
    thread->start();
    return done;
}

}  // namespace zelk
