/*
 * Takes entries through the real application, with their secrets going into the vault, onto the
 * screen and to the clipboard. Tests set app before they use quit, and add needs the main window
 * in front, since it opens the menu by a click and then works it by keys. A saved secret is shown
 * or copied after a password prompt, which answerPrompt handles. The clipboard and the primary
 * selection are read from outside, as another application would read them.
 */
#include "desktop/fixture/RunningApp.h"
#include "model/Kind.h"

#include <csignal>
#include <cstdlib>

namespace zelk {
namespace {

/// The real application and the bundled service, on a vault of their own.
struct EntryPage : RunningApp {
    void quit()
    {
        app->sendSignal(SIGTERM);
        EXPECT_EQ(app->exitCode(), 0) << app->errors().toStdString();
    }

    /// By keyboard, since an open menu is not among the controls that Qt lists. It opens on its first item.
    void add(Kind kind)
    {
        controls.click("Add");
        // The kind's number is how often Down is pressed: 0 takes the first item, 2 the third. The
        // menu must keep the enum's order.
        for (int item = 0; item < int(kind); ++item)
            desktop.press("Down");
        desktop.press("Return");
        // Callers type the name next without a click, so the field must have the keyboard first.
        ASSERT_TRUE(eventually([this] { return controls.find("Name").value_or(Control()).focused; }));
    }

    bool comesToShow(const QString& text)
    {
        return eventually([&] { return controls.shows(text); });
    }

    void answerPrompt(const QString& reason)
    {
        controls.await("zelk is trying to " + reason + u'.');
        // Typed any sooner, the password would go to the window behind.
        ASSERT_TRUE(eventually([this] { return desktop.focusedTitle() == u"Authenticate"; }));
        desktop.type(Desktop::password);
        desktop.press("Return");
        ASSERT_TRUE(eventually([this] { return !desktop.windowTitles().contains("Authenticate"); }));
    }

    // Set by each test when it starts the application; quit needs it.
    Program* app = nullptr;
};

TEST_F(EntryPage, EachKindIsThereAfterARestartAndItsSecretBehindThePrompt)
{
    const struct {
        Kind kind;
        QString name, field, secret, reason, words;
    } entries[] = {
        {Kind::card, "Company", "Number", "4242 4242 4242 4242", "show the card number for Company", "the card number"},
        {Kind::key, "Deploy", "Key", "d3pl0y", "show the key for Deploy", "the key"},
        {Kind::note, "Safe", "Note", "left 12", "show the note for Safe", "the note"},
        {Kind::value, "pin", "Value", "90210", "show the value of pin", "the value"},
        {Kind::mac, "Laptop", "Password", Desktop::password, "show the password for Laptop", "the password"},
        {Kind::login, "Postbox", "Password", "hunter2", "show the password for Postbox", "the password"},
    };
    app = &startOnNewVault();
    for (const auto& entry : entries) {
        // An ASSERT that fails inside add leaves only add; this carries the failure out to the
        // test.
        ASSERT_NO_FATAL_FAILURE(add(entry.kind));
        // Whatever the name field holds already is replaced by what is typed.
        desktop.press("ctrl+a");
        desktop.type(entry.name);
        controls.fill(entry.field, entry.secret);
        controls.click("Save");
        controls.await("Edit");
        ASSERT_FALSE(HasFailure()) << qPrintable(entry.name);
    }
    quit();

    // A new process has only the vault to read from, so what shows now was saved.
    app = &start();
    for (const auto& entry : entries) {
        controls.selectEntry(entry.name);
        EXPECT_FALSE(controls.shows(entry.secret));
        controls.click("show " + entry.words + " (Touch ID)");
        answerPrompt(entry.reason);
        ASSERT_TRUE(comesToShow(entry.secret)) << controls.describe();
    }

    // Postbox, the last of the list, is still open with its password shown. Having shown it
    // doesn't cover copying it, which asks again.
    controls.click("hide the password");
    controls.click("copy the password (Touch ID)");
    answerPrompt("copy the password for Postbox");
    EXPECT_TRUE(eventually([this] { return desktop.clipboard() == u"hunter2"; }));
    // The type by which KDE's clipboard manager is told not to keep the text in its history.
    EXPECT_EQ(desktop.clipboard("x-kde-passwordManagerHint"), "secret");
    quit();
}

// A clipboard manager takes what the clipboard's owner hands it as it ends, and keeps it for good.
TEST_F(EntryPage, NoCopiedPasswordOutlivesTheApplicationHowEverItEnds)
{
    Program& keeper = desktop.start("desktop_keeper");
    ASSERT_EQ(keeper.firstLine(), "ready ");
    app = &startOnNewVault();
    ASSERT_NO_FATAL_FAILURE(add(Kind::login));
    desktop.type("Postbox");
    controls.fill("Password", "hunter2");
    controls.click("Save");
    controls.await("Edit");

    const std::pair<const char*, std::function<void()>> endings[] = {
        {"told to end", [this] { quit(); }},
        {"quit from the menu",
            [this] {
                desktop.press("ctrl+q");
                controls.click("Quit", "push button");
                EXPECT_EQ(app->exitCode(), 0) << app->errors().toStdString();
            }},
    };
    for (const auto& [ending, end] : endings) {
        if (!app)
            app = &start();
        controls.selectEntry("Postbox");
        controls.click("copy the password (Touch ID)");
        answerPrompt("copy the password for Postbox");
        ASSERT_TRUE(eventually([&] { return keeper.output().endsWith("kept hunter2\n"); })) << ending;
        // Only what the keeper prints after this point tells of the ending; the line about hunter2
        // lies before it.
        const qsizetype before = keeper.output().size();
        end();
        // Makes the next round start a new process on the same vault.
        app = nullptr;
        EXPECT_TRUE(eventually([&] { return keeper.output().mid(before).contains("saved "); })) << ending;
        // An empty rest of the line means that nothing was left to hand over at the end.
        EXPECT_TRUE(keeper.output().mid(before).contains("saved \n")) << ending << ": " << keeper.output().constData();
        EXPECT_NE(desktop.clipboard(), "hunter2") << ending;
    }
}

TEST_F(EntryPage, TheKeysReachAnEntryFromSearchAndOpenItsMenuAtIt)
{
    app = &startOnNewVault();
    ASSERT_NO_FATAL_FAILURE(add(Kind::key));
    desktop.type("Deploy");
    controls.fill("Key", "d3pl0y");
    controls.click("Save");
    controls.await("Edit");

    // Control-E is X11's end of the line in a field, and also the window's Edit.
    controls.click("Search", "text");
    desktop.press("ctrl+e");
    controls.await("Save");
    desktop.press("Escape");
    controls.await("Edit");

    // The pointer stays on Search, well above the entry's row.
    controls.click("Search", "text");
    desktop.press("Down");  // to the list's first row, Activity
    desktop.press("Down");
    controls.await("Deploy", "label");
    const Control row = controls.await("Deploy", "list item");
    desktop.press("Menu");
    const Control first = controls.await("Copy Key", "menu item");
    // The menu's top must be within one row's height of the row's bottom; opened at the pointer,
    // it would be up by Search.
    EXPECT_LT(std::abs(first.area.top() - row.area.bottom()), row.area.height()) << controls.describe();
    EXPECT_TRUE(row.area.left() <= first.area.left() && first.area.left() <= row.area.right());
    desktop.press("Escape");
    quit();
}

// What is selected in a field is offered to every application on the desktop, unconcealed, until the next selection.
TEST_F(EntryPage, ATypedSecretIsNeverThePrimarySelectionAndALockTakesBackWhatIs)
{
    app = &startOnNewVault();
    const auto selectAll = [this](const QString& field) {
        controls.click(field);
        desktop.press("ctrl+a");
    };
    ASSERT_NO_FATAL_FAILURE(add(Kind::login));
    desktop.type("Postbox");
    selectAll("Name");
    // First the opposite case: a plain field does set the primary selection, so the empty one
    // below means something.
    ASSERT_TRUE(eventually([this] { return desktop.primarySelection() == u"Postbox"; }));

    controls.fill("Password", "hunter2");
    controls.click("show the password");
    ASSERT_TRUE(comesToShow("hunter2"));
    selectAll("Password");
    EXPECT_TRUE(eventually([this] { return desktop.primarySelection().isEmpty(); }));
    const auto cancel = [this] {
        controls.click("Cancel");
        controls.click("Don't Save");
        ASSERT_TRUE(eventually([this] { return !controls.find("Cancel"); }));
    };
    ASSERT_NO_FATAL_FAILURE(cancel());
    EXPECT_FALSE(desktop.primarySelection().contains("hunter2"));

    ASSERT_NO_FATAL_FAILURE(add(Kind::note));
    controls.click("Note");
    desktop.type("left 12");
    desktop.press("ctrl+a");
    // Keys are taken in turn: once the last has had its effect, the selection has been made.
    desktop.press("ctrl+End");
    desktop.type("!");
    ASSERT_TRUE(comesToShow("left 12!"));
    EXPECT_FALSE(desktop.primarySelection().contains("left 12"));
    ASSERT_NO_FATAL_FAILURE(cancel());

    controls.fill("Search", "Post");
    selectAll("Search");
    ASSERT_TRUE(eventually([this] { return desktop.primarySelection() == u"Post"; }));
    EXPECT_TRUE(eventually([this] {
        // A click before the tray has taken the icon in is lost, so it is repeated; the long wait
        // keeps a second click from closing the panel again.
        desktop.clickTrayIcon();
        return eventually([this] { return desktop.windowTitles().contains("zelk panel"); }, std::chrono::seconds(10));
    }));
    controls.click("Lock zelk");
    // Even a plain search text is taken back by the lock.
    EXPECT_TRUE(eventually([this] { return desktop.primarySelection().isEmpty(); }));
    quit();
}

}  // namespace
}  // namespace zelk
