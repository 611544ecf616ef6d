/*
 * Checks on a running desktop that QR codes shown on the screen are read, and that a copied secret
 * leaves the clipboard at its deadline unless a newer copy has replaced it. The deadline runs on a
 * fake clock, while screen and clipboard are polled.
 */
#include "desktop/fixture/Desktop.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/FakeClock.h"
#include "support/Printing.h"
#include "support/QRPicture.h"
#include "support/Waiting.h"
#include "system/QR.h"
#include "system/Setup.h"

#include <QLabel>

namespace zelk {
namespace {

DESKTOP_TEST(SystemServices, ReadSeveralCodesOffTheScreen)
{
    const LinuxPlatform platform;
    // With nothing found beforehand, whatever is found later comes from the page.
    EXPECT_EQ(await(QR::scanScreen()), QStringList());

    const std::pair<QByteArray, QStringList> codes[] = {
        {"light on dark", {"--size=4", "--foreground=FFFFFF", "--background=101010"}},
        {"otpauth://totp/Small?secret=JBFHX9CSUMMI2IFV", {"--size=2"}},
        {"transparent", {"--size=5", "--background=FFFFFF00"}},
    };
    // Without a window manager's say, the page stays where it is moved to.
    QWidget page(nullptr, Qt::BypassWindowManagerHint);
    auto* row = new QHBoxLayout(&page);
    QStringList expected;
    for (const auto& [payload, options] : codes) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(qrPicture(payload, options)));
        row->addWidget(picture);
        expected.append(payload);
    }
    page.move(700, 500);
    page.show();

    QStringList found;
    // A timeout is ignored here, since the comparison below then shows which payloads the last
    // scan missed.
    std::ignore = eventually([&] { return (found = await(QR::scanScreen())).size() >= expected.size(); });
    EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected));
}

DESKTOP_TEST(SystemServices, ClearACopiedSecretButNotANewerCopy)
{
    FakeClock clock;
    const LinuxPlatform platform;
    Setup::copy("secret", true, 45s);
    clock.advance(44s);
    EXPECT_EQ(desktop.clipboard(), "secret");
    clock.advance(1s);
    EXPECT_TRUE(eventually([&] { return desktop.clipboard().isEmpty(); }));

    Setup::copy("secret", true, 45s);
    EXPECT_EQ(desktop.clipboard(), "secret");
    // The newer copy must have arrived before the clock reaches the deadline, or the secret would
    // rightly be cleared.
    desktop.start("xclip", {"-quiet", "-selection", "clipboard", desktop.write("newer", "newer")});
    ASSERT_TRUE(eventually([&] { return desktop.clipboard() == "newer"; }));
    clock.advance(45s);
    flushEvents();
    EXPECT_EQ(desktop.clipboard(), "newer");
}

}  // namespace
}  // namespace zelk
