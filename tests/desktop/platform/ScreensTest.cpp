#include "core/ZelkError.h"
#include "desktop/fixture/StandIn.h"
#include "platform/linux/LinuxScreens.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QDBusArgument>

namespace zelk {
namespace {

DESKTOP_TEST(Screens, ComeFromTheXServer)
{
    QWidget patch(nullptr, Qt::BypassWindowManagerHint);
    patch.setPalette(QColor(200, 30, 90));
    patch.setGeometry(1300, 800, 40, 40);
    patch.show();

    LinuxScreens screens;
    QList<QImage> pictures;
    // The patch may not be painted yet when show returns, so the capture is repeated. The pixel is
    // its middle, 1300 + 20 and 800 + 20, which would miss if the picture were shifted or scaled.
    EXPECT_TRUE(eventually([&] {
        pictures = await(screens.capture());
        return pictures.first().pixelColor(1320, 820) == QColor(200, 30, 90);
    }));
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures.first().size(), QSize(1440, 900));
}

DESKTOP_TEST(Screens, ComeFromThePortalOnWayland)
{
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    LinuxScreens screens;
    const auto codeOf = [](Task<QList<QImage>> capture) -> QString {
        try {
            // The width stands for success, so one comparison of strings covers both outcomes.
            return QString::number(await(std::move(capture)).first().width());
        } catch (const ZelkError& error) {
            return error.code;
        }
    };
    EXPECT_EQ(codeOf(screens.capture()), "permission");  // no portal, and on Wayland none may take the picture

    StandIn portal(desktop, "org.freedesktop.portal.Desktop");
    portal.replies["Screenshot"] = {};
    const auto answered = [&](uint response, const QVariantMap& results) {
        Task<QList<QImage>> capture = screens.capture();
        EXPECT_TRUE(eventually([&] { return portal.calls.contains("Screenshot"); }));
        const QDBusMessage call = portal.calls.take("Screenshot");
        // A caller named :1.42 with the token t listens at request/1_42/t: the colon is dropped
        // and dots become underscores.
        portal.signal("/org/freedesktop/portal/desktop/request/" + call.service().mid(1).replace('.', '_') + '/'
                + qdbus_cast<QVariantMap>(call.arguments()[1])["handle_token"].toString(),
            "org.freedesktop.portal.Request.Response", {response, results});
        return codeOf(std::move(capture));
    };
    // Response 1 means that the user declined, 2 that the request ended in some other way.
    EXPECT_EQ(answered(1, {}), "permission");
    EXPECT_EQ(answered(2, {}), "screen");

    const QString file = desktop.path("a picture.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(file);
    // The space in the file name travels as %20 and has to be decoded before the file can be
    // opened.
    EXPECT_EQ(answered(0, {{"uri", QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)}}), "64");
    // The picture is removed once read, so no screenshot is left on the disk.
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace zelk
