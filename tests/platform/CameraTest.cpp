/*
 * Pushes one hand-made white frame into the sink below a ModuleCamera capture and checks that the
 * callback gets it as an image of the same size and colour.
 */
#include "platform/linux/ModuleCamera.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

#include <QVideoFrame>
#include <QVideoSink>
#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(Camera, TheModuleLoadsAndHandsOnTheFramesOfItsSink)
{
    const Sandbox sandbox;
    ModuleCamera camera;
    ASSERT_TRUE(await(camera.requestAccess()));
    QList<QImage> frames;
    const auto capture = camera.start([&](const QImage& frame) { frames.append(frame); });

    QVideoFrame frame(QVideoFrameFormat({16, 8}, QVideoFrameFormat::Format_XRGB8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    // mappedBytes covers the whole plane, row padding included, and 0xff in every byte is white in
    // XRGB8888.
    std::fill_n(frame.bits(0), frame.mappedBytes(0), 0xff);
    frame.unmap();
    capture->findChild<QVideoSink*>()->setVideoFrame(frame);

    ASSERT_TRUE(eventually([&] { return !frames.isEmpty(); }));
    EXPECT_EQ(frames.first().size(), QSize(16, 8));
    EXPECT_EQ(frames.first().pixelColor(3, 3), QColor(Qt::white));
}

}  // namespace
}  // namespace zelk
