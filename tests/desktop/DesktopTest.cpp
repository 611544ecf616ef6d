/*
 * Tests the fixture itself on a small notepad program: typing, clicking, window titles, control
 * positions, screenshots and closing all work from another process.
 */
#include "desktop/fixture/Controls.h"
#include "support/Printing.h"
#include "support/Waiting.h"

namespace zelk {
namespace {

TEST(Desktop, WorksAnotherProgramFromOutside)
{
    Desktop desktop;
    Controls controls(desktop);
    Program& notepad = desktop.start("desktop_notepad");

    controls.fill("Note", "Hello, desk");
    EXPECT_TRUE(eventually([&] { return controls.await("Note").text == "Hello, desk"; })) << controls.describe();
    EXPECT_EQ(desktop.windowTitles(), QStringList{"Notepad"});
    EXPECT_EQ(controls.await("Note").window, "Notepad");

    const QImage picture = desktop.screenshot();
    const QRect field = controls.await("Note").area;
    // Six pixels in from the right edge, at half height: past the short text and inside the
    // border, so the field's white background shows.
    EXPECT_EQ(picture.pixelColor(field.right() - 6, field.center().y()), QColor(Qt::white));

    controls.click("Clear", "push button");
    EXPECT_TRUE(eventually([&] { return !controls.shows("Hello"); }));
    desktop.close("Notepad");
    EXPECT_EQ(notepad.exitCode(), 0) << notepad.errors().constData();
}

}  // namespace
}  // namespace zelk
