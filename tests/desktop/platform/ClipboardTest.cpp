#include "platform/linux/Clipboard.h"
#include "desktop/fixture/Copier.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QClipboard>

namespace zelk {
namespace {

DESKTOP_TEST(Clipboard, ConcealsClearsAndNoticesANewerCopy)
{
    Clipboard pasteboard;
    pasteboard.write("123456", false);
    EXPECT_EQ(desktop.clipboard(), "123456");
    EXPECT_FALSE(desktop.clipboard("TARGETS").contains("passwordManagerHint"));
    const qint64 first = pasteboard.changeCount();

    pasteboard.write("pässword 🔑", true);
    const qint64 second = pasteboard.changeCount();
    EXPECT_NE(second, first);
    EXPECT_EQ(desktop.clipboard(), "pässword 🔑");
    EXPECT_EQ(desktop.clipboard("x-kde-passwordManagerHint"), "secret");
    EXPECT_TRUE(desktop.clipboard("TARGETS").contains("org.nspasteboard.ConcealedType"));
    EXPECT_EQ(pasteboard.changeCount(), second);

    pasteboard.clear();
    EXPECT_TRUE(eventually([&] { return desktop.clipboard().isEmpty(); }));
    EXPECT_EQ(desktop.clipboard("x-kde-passwordManagerHint"), "secret");
    EXPECT_NE(pasteboard.changeCount(), second);

    pasteboard.write("secret", true);
    const qint64 third = pasteboard.changeCount();
    desktop.start("xclip", {"-quiet", "-selection", "clipboard", desktop.write("newer", "newer")});
    ASSERT_TRUE(eventually([&] { return desktop.clipboard() == "newer"; }));
    EXPECT_NE(pasteboard.changeCount(), third);
    pasteboard.clear();
    EXPECT_EQ(desktop.clipboard(), "newer");
}

// A clipboard manager serves again what an owner gave up, so a clear that only gave it up would bring the secret back.
DESKTOP_TEST(Clipboard, ClearLeavesAManagerNothingOfTheSecret)
{
    Program& keeper = desktop.start("desktop_keeper");
    ASSERT_EQ(keeper.firstLine(), "ready ");
    Clipboard pasteboard;
    pasteboard.write("pässword 🔑", true);
    ASSERT_TRUE(eventually([&] { return keeper.output().endsWith("kept pässword 🔑\n"); }));

    pasteboard.clear();
    EXPECT_TRUE(eventually([&] { return keeper.output().endsWith("kept \n"); })) << keeper.output().constData();
    EXPECT_EQ(desktop.clipboard(), "");
    EXPECT_FALSE(keeper.output().contains("restored"));
}

/// Compositors that keep a copy of the selection, and take a new one only from the window that the user works in.
struct ClipboardOnWayland : testing::TestWithParam<Compositor> {};

DESKTOP_TEST_P(ClipboardOnWayland, ACompositorsCopyOfTheSecretIsReplacedAtTheNextKey)
{
    Copier window(desktop);
    window.press();
    Clipboard pasteboard;
    pasteboard.write("s3cret", true);
    EXPECT_EQ(desktop.clipboard(), "s3cret");

    // Pasting here took the keyboard for a moment, so the compositor would refuse a new offer now.
    pasteboard.clear();
    EXPECT_EQ(desktop.clipboard(), "");
    const qint64 cleared = pasteboard.changeCount();
    window.press();
    ASSERT_TRUE(eventually([&] { return pasteboard.changeCount() != cleared; })) << "offered nothing new";

    // As when the application ends: the compositor serves its own copy, which must be of the empty text.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(eventually([&] { return !desktop.run("wl-paste", {"--list-types"}).contains("passwordManagerHint"); }));
    EXPECT_EQ(desktop.clipboard(), "");
}

// As when the application is told to end, with no key since the copy: what the compositor keeps is not the secret.
DESKTOP_TEST_P(ClipboardOnWayland, ASecretLeftOnOfferIsReplacedAtTheEnd)
{
    for (const bool cleared : {false, true}) {
        Copier window(desktop);
        window.press();
        Clipboard pasteboard;
        pasteboard.write("s3cret", true);
        ASSERT_EQ(desktop.clipboard(), "s3cret");
        if (cleared)
            pasteboard.clear();
        pasteboard.leave();
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(eventually([&] { return desktop.clipboard() != "s3cret"; }, std::chrono::seconds(3)))
            << (cleared ? "after the clear" : "before the clear");
    }
}

// KWin takes no keys from a test, and a new offer needs one.
INSTANTIATE_TEST_SUITE_P(
    , ClipboardOnWayland, testing::Values(Compositor::mutter, Compositor::gnomeShell), compositorName);

}  // namespace
}  // namespace zelk
