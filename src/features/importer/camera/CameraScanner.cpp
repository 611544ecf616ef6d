/*
 * Turns camera frames into reported QR payloads. Each frame becomes the current picture, and some
 * are decoded in the background, one at a time; payloads not seen before go to the callback.
 * m_wanted links start, stop and decoding, so work that finishes after a stop has no effect.
 */
#include "features/importer/camera/CameraScanner.h"

#include "core/Strings.h"
#include "platform/Platform.h"
#include "system/QR.h"

namespace zelk {
namespace {

constexpr int framesPerDetection = 5;

}  // namespace

Task<> CameraScanner::start()
{
    const auto self = shared_from_this();
    m_wanted = true;
    // Access may be granted only after stop was called, so m_wanted is checked again after the
    // wait; the session check keeps a second start from replacing a running camera.
    if (co_await Platform::shared().camera().requestAccess() && m_wanted && !m_session)
        m_session = Platform::shared().camera().start([this](const QImage& frame) { captureOutput(frame); });
}

void CameraScanner::stop()
{
    m_wanted = false;
    m_session.reset();
}

const QImage& CameraScanner::picture() const
{
    m_pictureReaders.track();
    return m_picture;
}

QString CameraScanner::counter() const
{
    return m_count() == 0 ? QString("looking for a QR code…") : "read " + counted(m_count(), "QR code");
}

void CameraScanner::captureOutput(const QImage& frame)
{
    ++m_frame;
    if (frame.isNull())
        return;
    m_picture = frame;
    m_pictureReaders.notify();
    // A slow machine skips frames rather than fall ever further behind.
    if (m_frame % framesPerDetection == 0 && !m_detecting)
        detect(frame);
}

Task<> CameraScanner::detect(QImage frame)
{
    const auto self = shared_from_this();
    m_detecting = true;
    const QStringList payloads = co_await inBackground([frame] { return QR::decode(frame); });
    m_detecting = false;

    for (const QString& payload : payloads) {
        if (!m_wanted || m_seen.contains(payload))
            continue;
        m_seen.insert(payload);
        m_count = m_seen.size();
        m_found(payload);
    }
}

}  // namespace zelk
