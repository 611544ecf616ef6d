#include "platform/camera/Capture.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace zelk {
namespace {

class Capture final : public QObject {
public:
    explicit Capture(Camera::Sink sink)
    {
        connect(&m_frames, &QVideoSink::videoFrameChanged, this,
            [sink = std::move(sink)](const QVideoFrame& frame) { sink(frame.toImage()); });

        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return;
        m_camera.emplace(device);
        m_session.emplace();
        m_session->setCamera(&*m_camera);
        m_session->setVideoSink(&m_frames);
        m_camera->start();
    }

    ~Capture() override
    {
        if (m_camera)
            m_camera->stop();
    }

private:
    QVideoSink m_frames{this};
    std::optional<QCamera> m_camera;
    std::optional<QMediaCaptureSession> m_session;
};

}  // namespace
}  // namespace zelk

QObject* zelkStartCapture(const zelk::Camera::Sink& sink)
{
    return new zelk::Capture(sink);
}
