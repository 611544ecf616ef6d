/*
 * Draws QR codes into pictures and checks what QR reads from pixels, bytes, files and screens.
 * Unusable bytes give an empty list, whereas an unusable file gives no list at all. Scanning the
 * screen without permission throws instead.
 */
#include "system/QR.h"
#include "support/QRPicture.h"
#include "support/World.h"

#include <QBuffer>
#include <QPainter>

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Scanning : testing::Test, Surroundings {};

QByteArray png(const QImage& image)
{
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

}  // namespace

TEST_F(Scanning, EveryCodeOfALargePictureIsFound)
{
    QImage screen(3840, 2160, QImage::Format_RGB32);
    screen.fill(QColor(90, 120, 160));
    QPainter painter(&screen);
    painter.drawImage(3500, 1900, qrPicture("small", {"--size=2"}));
    painter.drawImage(100, 100, qrPicture("otpauth://totp/ü?secret=AAAA", {"--size=20"}));
    painter.drawImage(1500, 1000, qrPicture("twice"));
    painter.drawImage(2000, 1000, qrPicture("twice"));
    painter.drawImage(2500, 200, qrPicture("light on dark", {"--foreground=EEEEEE", "--background=202020"}));
    // These bytes aren't valid UTF-8. Of the six codes drawn, this is the one that the expected
    // list leaves out.
    painter.drawImage(600, 1500, qrPicture("\x01\xff\x02\xfe", {"--8bit"}));
    painter.end();
    EXPECT_THAT(QR::decode(screen),
        testing::UnorderedElementsAre("small", "otpauth://totp/ü?secret=AAAA", "twice", "twice", "light on dark"));
}

TEST_F(Scanning, ATransparentBackgroundWorksWithEitherInk)
{
    // On a black ground the first ink would vanish, on a white one the second, so laying every
    // picture on the same one of the two could not pass both rounds.
    for (const char* ink : {"--foreground=000000", "--foreground=FFFFFF"})
        EXPECT_THAT(
            await(QR::decodeData(png(qrPicture("clear", {ink, "--background=00000000"})))), ElementsAre("clear"));
}

TEST_F(Scanning, WhatIsNoUsableImageHasNoCodes)
{
    const QByteArray whole = png(qrPicture("whole"));
    // The contents decide, not the name: PNG data called .jpg is read all the same.
    EXPECT_THAT(
        await(QR::decodeFile(sandbox.write("named wrongly.jpg", whole))), testing::Optional(ElementsAre("whole")));
    // The last two break off early: 60 bytes of a real picture, and a header that claims 60000 by
    // 60000 pixels with none after it.
    for (const QByteArray& data : {QByteArray(), QByteArray("text"), whole.first(60), QByteArray("P4 60000 60000\n")}) {
        EXPECT_TRUE(await(QR::decodeData(data)).isEmpty());
        EXPECT_EQ(await(QR::decodeFile(sandbox.write("bad.png", data))), std::nullopt);
    }
    EXPECT_EQ(await(QR::decodeFile(sandbox.path())), std::nullopt);
}

TEST_F(Scanning, BytesFromOutsideCannotNameAFileToRead)
{
    const QByteArray drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                               R"(width="400" height="400"><image width="400" height="400" xlink:href=")"
        + sandbox.write("private.png", png(qrPicture("private"))).toUtf8() + R"("/></svg>)";
    // Read as a file, the drawing may follow its link. This shows that the link works; without it,
    // the empty result for the same bytes below would prove nothing.
    EXPECT_THAT(await(QR::decodeFile(sandbox.write("own.svg", drawing))), testing::Optional(ElementsAre("private")));
    EXPECT_THAT(await(QR::decodeData(drawing)), testing::IsEmpty());
}

TEST_F(Scanning, ScreensAreReadInOrderAndOnlyWithPermission)
{
    // The empty picture in the middle adds nothing and doesn't keep the third from being read.
    platform.screens().pictures = {qrPicture("first"), QImage(), qrPicture("second")};
    EXPECT_THAT(await(QR::scanScreen()), ElementsAre("first", "second"));
    platform.screens().allowed = false;
    EXPECT_THAT(
        [] { await(QR::scanScreen()); }, testing::Throws<ZelkError>(testing::Field(&ZelkError::code, "permission")));
}
