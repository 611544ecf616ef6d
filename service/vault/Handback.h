// Brings the end of work done on another thread back to the thread that made this.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace zelk::service {

class Handback {
public:
    using Post = std::function<void(std::function<void()>)>;

    Handback()
        : m_box(std::make_shared<Box>())
    {
        m_box->receiver = &m_receiver;
    }

    ~Handback()
    {
        const std::lock_guard lock(m_box->mutex);
        m_box->receiver = nullptr;
    }
    Q_DISABLE_COPY_MOVE(Handback)

    /// Callable from any thread: what it is given runs on this one's thread, between other events, or never once
    /// this is gone.
    Post post() const
    {
        return [box = m_box](std::function<void()> call) {
            const std::lock_guard lock(box->mutex);
            if (box->receiver)
                QMetaObject::invokeMethod(box->receiver, std::move(call), Qt::QueuedConnection);
        };
    }

private:
    struct Box {
        std::mutex mutex;
        QObject* receiver = nullptr;
    };

    QObject m_receiver;  // whatever was posted to it and hasn't run goes with it
    std::shared_ptr<Box> m_box;
};

}  // namespace zelk::service
