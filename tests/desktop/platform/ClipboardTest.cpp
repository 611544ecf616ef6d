#include "platform/linux/Clipboard.h"
#include "desktop/fixture/Desktop.h"
#include "support/Printing.h"
#include "support/Waiting.h"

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

}  // namespace
}  // namespace zelk
