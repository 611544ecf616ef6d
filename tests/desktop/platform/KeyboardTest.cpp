/*
 * Types characters through XTestKeyboard into real notepad windows and reads the text back through
 * Controls. A test brings a window to the front, keeps the number that front reports and passes it
 * to type with each character. The answer of type tells whether the character was typed, and it
 * has to be false once something else would receive the key.
 */
#include "core/Strings.h"
#include "desktop/fixture/Controls.h"
#include "platform/linux/XTestKeyboard.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <csignal>

namespace zelk {
namespace {

DESKTOP_TEST(Keyboard, TypesAnyTextWhateverTheLayoutAndTheModifiers)
{
    Controls controls(desktop);
    desktop.start("desktop_notepad");
    controls.click("Note");
    desktop.focus("Notepad");
    DesktopEntries entries;
    XTestKeyboard keyboard(entries);
    ASSERT_TRUE(keyboard.permitted());
    const quint64 window = await(keyboard.front()).value().window;

    // Each command runs before its text, and no case undoes what its command set. The German
    // layout is therefore tried after Shift and Control were pressed and Caps Lock was struck.
    const struct {
        const char* before;
        QString text;
    } cases[] = {
        {"true", "Pa$$ w0rd_<~>(|)"},
        {"true", "ñÑ€Жж中👍🏽e\u0301"},
        {"xdotool keydown Shift_L keydown Control_L", "lower UPPER 1!"},
        {"xdotool key Caps_Lock", "caps Lock é"},
        {"setxkbmap de", "yz@^`ß{"},
        {"setxkbmap ru", "the quick brown fox jumps over A LAZY DOG"},
    };
    QString expected;
    for (const auto& [before, text] : cases) {
        desktop.run("sh", {"-c", before});
        for (const QString& character : characters(text))
            ASSERT_TRUE(await(keyboard.type(character, window))) << before;
        // The note is not cleared between cases, so the comparison also covers the text typed
        // earlier.
        expected += text;
        // The result is dropped on purpose: if the text stays too short, the comparison below
        // fails and prints both strings, which says more than a timeout.
        std::ignore = eventually([&] { return controls.await("Note").text.size() >= expected.size(); });
        ASSERT_EQ(controls.await("Note").text, expected) << before;
    }
}

DESKTOP_TEST(Keyboard, TypesOnlyIntoTheWindowThatItWasGiven)
{
    // StartupWMClass ties the window started with the name pad to this entry. The other window has
    // no entry, so its own name serves as both id and title.
    desktop.write(".local/share/applications/org.example.Pad.desktop",
        "[Desktop Entry]\nType=Application\nName=Pad\nExec=pad\nStartupWMClass=pad\n");
    Controls controls(desktop);
    desktop.start("desktop_notepad", {"-name", "pad", "Known"});
    desktop.start("desktop_notepad", {"Other"});
    DesktopEntries entries;
    XTestKeyboard keyboard(entries);

    desktop.window("Other");
    desktop.focus("Known");
    const FrontWindow known = await(keyboard.front()).value();
    EXPECT_EQ(known.application, (Application{"org.example.Pad", "Pad"}));
    desktop.focus("Other");
    const FrontWindow other = await(keyboard.front()).value();
    EXPECT_EQ(other.application, (Application{"desktop_notepad", "desktop_notepad"}));

    EXPECT_FALSE(await(keyboard.type("§", known.window)));
    EXPECT_TRUE(await(keyboard.type("¶", other.window)));
    // The second character is a fence: once it shows, the one refused before it would show as
    // well, had it been typed.
    EXPECT_TRUE(eventually([&] { return controls.shows("¶"); }));
    EXPECT_FALSE(controls.shows("§"));

    qputenv("WAYLAND_DISPLAY", "wayland-0");
    // The keyboard was built before the variable was set and typed until then, so the environment
    // has to be looked at again after construction.
    EXPECT_FALSE(keyboard.permitted());
    EXPECT_FALSE(await(keyboard.type("x", other.window)));
}

DESKTOP_TEST(Keyboard, NeverTypesIntoAMenuThatHoldsTheKeyboard)
{
    Controls controls(desktop);
    desktop.start("desktop_notepad");
    desktop.focus("Notepad");
    DesktopEntries entries;
    XTestKeyboard keyboard(entries);
    const quint64 notepad = await(keyboard.front()).value().window;

    Program& menu = desktop.start("desktop_notepad", {"Launcher", "menu"});
    // The menu needs a moment to take the keyboard, and until then the x still goes into the
    // notepad; hence the repeated attempts. The front window stays the notepad throughout, so
    // comparing window numbers alone would not stop the typing.
    EXPECT_TRUE(eventually([&] { return !await(keyboard.type("x", notepad)); }));
    EXPECT_EQ(await(keyboard.front()).value().window, notepad);
    // The end of the program closes its X connection, and the server then drops its hold on the
    // keyboard.
    menu.sendSignal(SIGKILL);
    EXPECT_TRUE(eventually([&] { return await(keyboard.type("x", notepad)); }));

    desktop.start("desktop_notepad", {"Prompt", "prompt"});
    desktop.focus("Prompt");
    const quint64 prompt = await(keyboard.front()).value().window;
    // Only the last character is typed in each turn, first 1 and then 2, while the whole text is
    // awaited.
    for (const char* typed : {"1", "12"}) {
        EXPECT_TRUE(await(keyboard.type(QString(typed).right(1), prompt)));
        EXPECT_TRUE(eventually([&] { return controls.shows(typed); }));
    }
}

}  // namespace
}  // namespace zelk
