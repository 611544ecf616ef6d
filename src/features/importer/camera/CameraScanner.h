// Runs the camera and reports each distinct QR code that it sees, once.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

#include <QImage>

namespace zelk {

class CameraScanner : public std::enable_shared_from_this<CameraScanner> {
public:
    using Found = std::function<void(const QString& payload)>;

    explicit CameraScanner(Found found)
        : m_found(std::move(found))
    {
    }

    /// Asks for the camera and runs it, unless `stop` comes first. Without one, nothing happens.
    Task<> start();
    /// Turns the camera off. Nothing is reported afterwards, not even of a frame that is still being read.
    void stop();

    /// The latest frame; null until there is one.
    const QImage& picture() const;
    QString counter() const;

private:
    void captureOutput(const QImage& frame);
    Task<> detect(QImage frame);

    Found m_found;
    std::unique_ptr<QObject> m_session;
    bool m_wanted = false;

    QImage m_picture;  // no property, which would compare every pixel
    Observable m_pictureReaders;
    qint64 m_frame = 0;
    bool m_detecting = false;
    QSet<QString> m_seen;
    Property<qsizetype> m_count;
};

}  // namespace zelk
