/*
 * Feeds pictures of QR codes to a CameraScanner through a fake camera, and checks what its
 * callback gets and when the camera runs. Detection goes on beside the test, so a test that shows
 * a picture waits for it before looking at found.
 */
#include "features/importer/camera/CameraScanner.h"
#include "support/QRPicture.h"
#include "support/World.h"

#include <QPainter>

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

QImage sideBySide(const QImage& left, const QImage& right)
{
    QImage both(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

struct CameraScannerTest : WorldTest {
    /// A detection holds the scanner while it runs.
    void awaitDetection()
    {
        // One owner left means the test's own pointer, so no detection is running.
        ASSERT_TRUE(eventually([this] { return scanner.use_count() == 1; }));
    }

    // Five frames by default, as one in five is read.
    void holdUp(const QImage& picture, int frames = 5)
    {
        camera.show(picture, frames);
        awaitDetection();
    }

    FakeCamera& camera = platform.camera();
    // Declared ahead of scanner, whose callback uses found and onFound, so both outlive it.
    QStringList found;
    std::function<void()> onFound = [] {};
    std::shared_ptr<CameraScanner> scanner = std::make_shared<CameraScanner>([this](const QString& payload) {
        found.append(payload);
        onFound();
    });
};

TEST_F(CameraScannerTest, ReadsEveryFifthFrameAndReportsEachCodeOnce)
{
    await(scanner->start());
    // The fifth frame is the one that's read: four of "passing by" go unread, and a single "one"
    // completes the five.
    holdUp(qrPicture("passing by"), 4);
    EXPECT_EQ(scanner->counter(), "looking for a QR code…");
    holdUp(qrPicture("one"), 1);
    holdUp(qrPicture("one"));
    holdUp(QImage());
    EXPECT_THAT(found, ElementsAre("one"));
    EXPECT_EQ(scanner->counter(), "read 1 QR code");

    holdUp(sideBySide(qrPicture("two"), qrPicture("three")));
    EXPECT_THAT(found, UnorderedElementsAre("one", "two", "three"));
    EXPECT_EQ(scanner->counter(), "read 3 QR codes");
}

TEST_F(CameraScannerTest, NeverStartsTheCameraWhenStoppedBeforeAccessIsGranted)
{
    camera.gate.hold();
    Task<> starting = scanner->start();
    scanner->stop();
    camera.gate.release();
    await(std::move(starting));
    EXPECT_EQ(camera.starts, 0);
}

TEST_F(CameraScannerTest, StaysDarkWhenAccessIsRefused)
{
    camera.allowed = false;
    await(scanner->start());
    EXPECT_EQ(camera.starts, 0);
    EXPECT_TRUE(scanner->picture().isNull());
}

TEST_F(CameraScannerTest, StopsAtOnceAndDropsWhatItWasStillReading)
{
    await(scanner->start());
    camera.show(qrPicture("late"));
    scanner->stop();
    EXPECT_FALSE(camera.running());
    // Waits for the detection to end, or an empty found might only mean that it was too early to
    // tell.
    awaitDetection();
    EXPECT_THAT(found, ElementsAre());
}

TEST_F(CameraScannerTest, ReportsNoMoreOfAFrameOnceItsOwnerHasStoppedIt)
{
    onFound = [this] { scanner->stop(); };
    await(scanner->start());
    holdUp(sideBySide(qrPicture("two"), qrPicture("three")));
    // Either code may come first, so only the count is sure.
    EXPECT_EQ(found.size(), 1);
}

}  // namespace
}  // namespace zelk
