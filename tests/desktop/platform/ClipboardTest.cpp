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

// The compositor serves its own copy once the offer is given up, as when the application ends: of a secret that copy
// is empty, however the offer ended, while a paste until then gets the secret.
DESKTOP_TEST_P(ClipboardOnWayland, TheCompositorsCopyNeverHoldsASecret)
{
    const std::pair<const char*, std::function<void(Clipboard&)>> endings[] = {
        {"given up", [](Clipboard&) {}},
        {"cleared", [](Clipboard& pasteboard) { pasteboard.clear(); }},
        {"left", [](Clipboard& pasteboard) { pasteboard.leave(); }},
    };
    for (const auto& [ending, end] : endings) {
        Copier window(desktop);
        window.press();
        Clipboard pasteboard;
        pasteboard.write("s3cret", true);
        ASSERT_EQ(desktop.clipboard(), "s3cret") << ending;
        EXPECT_EQ(desktop.clipboard(), "s3cret") << ending;
        end(pasteboard);
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(eventually([&] {
            return !desktop.run("wl-paste", {"--list-types"}).contains("passwordManagerHint");
        })) << ending;
        EXPECT_EQ(desktop.clipboard(), "") << ending;
    }

    // What isn't a secret, the compositor keeps. It reads its copy in the background, and keeps none of an offer that
    // goes before it has read it all; on a busy desktop that takes a while, which nothing outside it tells, so the copy
    // is made again a few times.
    const auto kept = [&] {
        Copier window(desktop);
        window.press();
        Clipboard pasteboard;
        pasteboard.write("123456", false);
        EXPECT_EQ(desktop.clipboard(), "123456");
        QTest::qWait(2000);
        QGuiApplication::clipboard()->clear();
        return eventually([&] { return desktop.clipboard() == "123456"; }, std::chrono::seconds(10));
    };
    EXPECT_TRUE(kept() || kept() || kept());
}

// KWin takes no keys from a test, and a new offer needs one.
INSTANTIATE_TEST_SUITE_P(
    , ClipboardOnWayland, testing::Values(Compositor::mutter, Compositor::gnomeShell), compositorName);

}  // namespace
}  // namespace zelk
