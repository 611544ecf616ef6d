#include "platform/camera/Capture.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <dlfcn.h>

namespace zelk {
namespace {

/// Qt's media back end starts each of GStreamer's device providers to look for cameras. Vulkan's opens the graphics
/// driver for nothing a camera needs, and where there is no Vulkan loses the error that says so: it is left out by
/// its rank, before the back end starts GStreamer. GStreamer is the back end's own library, reached by name.
void leaveOutVulkansDevices()
{
    static const bool done = [] {
        void* gstreamer = dlopen("libgstreamer-1.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!gstreamer)
            return false;
        using Init = int (*)(int*, char***, void**);
        using Find = void* (*)(const char*);
        using SetRank = void (*)(void*, unsigned);
        using Unref = void (*)(void*);
        const auto init = reinterpret_cast<Init>(dlsym(gstreamer, "gst_init_check"));
        const auto find = reinterpret_cast<Find>(dlsym(gstreamer, "gst_device_provider_factory_find"));
        const auto setRank = reinterpret_cast<SetRank>(dlsym(gstreamer, "gst_plugin_feature_set_rank"));
        const auto unref = reinterpret_cast<Unref>(dlsym(gstreamer, "gst_object_unref"));
        if (!init || !find || !setRank || !unref || !init(nullptr, nullptr, nullptr))
            return false;
        if (void* vulkan = find("vulkandeviceprovider")) {
            constexpr unsigned never = 0;  // the rank below which no provider is started
            setRank(vulkan, never);
            unref(vulkan);
        }
        return true;
    }();
    Q_UNUSED(done);
}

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
    zelk::leaveOutVulkansDevices();  // before the sink, which starts the back end
    return new zelk::Capture(sink);
}
