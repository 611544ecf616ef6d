#include "desktop/fixture/ScreenReader.h"
#include "desktop/fixture/AccessibilityEvents.h"
#include "desktop/fixture/RunningApp.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace zelk {
namespace {

struct ScreenReaderTest : RunningApp {
    void open()
    {
        launch();
        reader.await("zelk frame");
    }

    /// Presses Tab until the control has the focus, each time once the press before has moved it: on a busy desktop
    /// the focus is told late, and presses made meanwhile go by the control.
    void tabTo(const QString& name, const QString& role = "push button")
    {
        const auto focused = [&] {
            QStringList names;
            for (const Control& control : controls.all()) {
                if (control.focused && control.role != "frame")
                    names.append(control.role + ' ' + control.name);
            }
            return names;
        };
        const QString wanted = role + ' ' + name;
        QStringList now = focused();
        for (int tab = 0; tab < 30 && !now.contains(wanted); ++tab) {
            const QStringList before = now;
            desktop.press("Tab");
            // Between the control that loses the focus and the one that takes it, none has it.
            std::ignore =
                eventually([&] { return !(now = focused()).isEmpty() && now != before; }, std::chrono::seconds(2));
        }
        ASSERT_TRUE(now.contains(wanted)) << controls.describe();
    }

    /// Asks to run a command, and answers by keys up to the password prompt.
    void awaitPasswordPrompt()
    {
        qsizetype before = reader.said().size();
        service.request("approve_command", R"({"agent": "Claude", "command": "deploy --prod"})"_json);
        reader.await("Don’t Allow", before);
        before = reader.said().size();
        desktop.press("Tab");
        reader.await("Allow push button", before);
        before = reader.said().size();
        desktop.press("space");
        reader.await("Password", before);
    }

    /// Starts zelk as a user does, on a vault whose key isn't in the keyring: it opens on the recovery key's page.
    void startWithoutTheKey()
    {
        desktop.write("Library/Application Support/zelk/vault.kdbx", "");
        desktop.startKeyring();
        startOnTheRecoveryKey(desktop.testPam());
    }

    /// Starts zelk on a key that the service finds doesn't open the vault.
    void startOnAWrongKey()
    {
        service.fail("unlock", "the key doesn't open the vault", "unlock_failed");
        startOnTheRecoveryKey(variables());
    }

    /// Starts it with the scripted service, and waits only for its window: no vault opens.
    void startOnTheRecoveryKey(Desktop::Variables variables)
    {
        const QProcessEnvironment environment = service.environment();
        for (const QString& name : environment.keys())
            variables.insert(name, environment.value(name));
        desktop.start("zelk-app", {}, variables);
        desktop.window("zelk");
        started = true;
    }

    ScreenReader reader{desktop};
    bool started = false;
};

constexpr auto withCode =
    R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada", "totp": {"period": 30}}])";

/// A state that shows only on the screen unless zelk says it: what a listener hears once it is reached.
struct Heard {
    std::string name;
    /// Before zelk starts: the service's script and zelk's settings, or a start of its own.
    std::function<void(ScreenReaderTest&)> prepare;
    /// Once Orca has heard the main window; with none, what is heard as zelk opens.
    std::function<void(ScreenReaderTest&)> act;
    QStringList words;

    friend void PrintTo(const Heard& heard, std::ostream* out) { *out << heard.name; }
};

QList<Heard> heardStates()
{
    const auto none = [](ScreenReaderTest&) {};
    return {
        {"TheLockedWindow",
            [](ScreenReaderTest& test) { test.desktop.write("zelk/zelk.conf", "[General]\nautoLock=sleep\n"); },
            [](ScreenReaderTest& test) {
                test.desktop.run("dbus-send",
                    {"--session", "--type=signal", "/org/freedesktop/ScreenSaver",
                        "org.freedesktop.ScreenSaver.ActiveChanged", "boolean:true"});
            },
            {"Unlock push button.\nzelk is locked. agents can't use it until you unlock it."}},
        {"ACopied2FACode",
            [](ScreenReaderTest& test) {
                test.service.reply("entries", QJsonDocument::fromJson(withCode).array());
                test.service.reply("codes", R"({"g": {"code": "123456"}})"_json);
            },
            [](ScreenReaderTest& test) {
                test.controls.selectEntry("GitHub");
                test.controls.await("123 456");
                test.controls.click("click to copy");
            },
            {"copied"}},
        {"TheWelcome", [](ScreenReaderTest& test) { test.service.reply("unlock", R"({"created": true})"_json); }, {},
            {"Welcome to zelk dialog", "then tick the promise and press Done.", "Copy push button"}},
        {"ARadioGroup",
            [](ScreenReaderTest& test) { test.service.reply("entries", QJsonDocument::fromJson(withCode).array()); },
            [](ScreenReaderTest& test) {
                test.controls.selectEntry("GitHub");
                test.desktop.press("ctrl+e");
                test.tabTo("Touch ID", "radio button");
            },
            {"Access.\nTouch ID.\nselected radio button"}},
        {"ReturnOnTheOnlyResultOfASearch",
            [](ScreenReaderTest& test) {
                test.service.reply("entries", R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada"},
                    {"id": "b", "name": "Bank", "kind": "login", "username": "ada"}])"_jsonArray);
            },
            [](ScreenReaderTest& test) {
                test.desktop.type("git");
                test.desktop.press("Return");
            },
            {"Sidebar.\nlist.\nGitHub, ada"}},
        {"ReturnOnChooseFile", none,
            [](ScreenReaderTest& test) {
                test.desktop.press("ctrl+i");
                test.desktop.focus("Import");
                test.tabTo("Choose file…", "push button");
                test.desktop.press("Return");
            },
            {"Choose a File to Import dialog"}},
        {"TheRecoveryKeyAtLaunch", [](ScreenReaderTest& test) { test.startWithoutTheKey(); }, {},
            // The field that has the focus, named by the message.
            {"the vault exists but its key isn't in your keychain. enter your recovery key. text."}},
        {"AWrongKeyAtLaunch", [](ScreenReaderTest& test) { test.startOnAWrongKey(); }, {},
            {"that key doesn't open the vault. text."}},
    };
}

struct ScreenReaderStates : ScreenReaderTest, testing::WithParamInterface<Heard> {};

INSTANTIATE_TEST_SUITE_P(, ScreenReaderStates, testing::ValuesIn(heardStates()),
    [](const testing::TestParamInfo<Heard>& info) { return info.param.name; });

TEST_P(ScreenReaderStates, WhatTheScreenShowsIsSaid)
{
    GetParam().prepare(*this);
    qsizetype before = 0;
    if (GetParam().act) {
        open();
        before = reader.said().size();
        GetParam().act(*this);
    } else if (!started) {
        launch();
    }
    for (const QString& words : GetParam().words)
        reader.await(words, before);
}

TEST_F(ScreenReaderTest, AListenerHearsWhatACommandsDialogAsksAndThatAPasswordWasWrong)
{
    open();
    qsizetype before = reader.said().size();
    service.request("approve_command",
        R"({"agent": "Claude", "command": "deploy --prod", "why": "to ship the fix you asked for"})"_json);
    QString heard = reader.await("Don’t Allow", before);
    EXPECT_TRUE(heard.contains("deploy --prod")) << heard.toStdString();
    EXPECT_TRUE(heard.contains("Claude")) << heard.toStdString();
    EXPECT_TRUE(heard.contains("to ship the fix you asked for")) << heard.toStdString();

    // By keys, as a listener answers: Orca takes a click that it hears late as one in the window in front by then, and
    // keeps quiet about that window when it comes forward.
    before = reader.said().size();
    desktop.press("Tab");
    reader.await("Allow push button", before);
    before = reader.said().size();
    desktop.press("space");
    heard = reader.await("Password", before);
    EXPECT_TRUE(heard.contains("zelk is trying to let Claude run `deploy --prod`.")) << heard.toStdString();

    desktop.type("not it");
    before = reader.said().size();
    desktop.press("Return");
    reader.await("that isn't your password. try again.", before);
}

TEST_F(ScreenReaderTest, APasswordTypedPastedOrDeletedGoesOutOnlyAsBullets)
{
    open();
    awaitPasswordPrompt();
    const AccessibilityEvents events(desktop, {"object:text-changed"});
    const qsizetype before = reader.said().size();
    desktop.type("wrong");
    // Over a selection, and then a character deleted in front of the caret and behind it.
    desktop.start("xclip", {"-quiet", "-selection", "clipboard", "-loops", "2", desktop.write("paste", "pasted")});
    ASSERT_TRUE(eventually([&] { return desktop.clipboard() == "pasted"; }));
    desktop.press("ctrl+a");
    desktop.press("ctrl+v");
    desktop.press("BackSpace");
    desktop.press("Home");
    desktop.press("Delete");
    ASSERT_TRUE(eventually([&] { return events.heard().size() >= 5; })) << events.describe();
    QTest::qWait(1'000);  // for Orca to say what it would

    for (const AccessibilityEvents::Event& event : events.heard()) {
        EXPECT_TRUE(event.kind.startsWith("object:text-changed:")) << event.kind.toStdString();
        EXPECT_THAT(event.data.toStdString(), testing::MatchesRegex("•*")) << events.describe();
    }
    const QString heard = reader.saidSince(before);
    for (const QString& secret : {"wrong", "pasted", "aste"})
        EXPECT_FALSE(heard.contains(secret)) << heard.toStdString();
    for (const QString& utterance : reader.said().mid(before)) {
        if (!utterance.trimmed().isEmpty())
            EXPECT_FALSE(QString("wrongpasted").contains(utterance.trimmed())) << heard.toStdString();
    }
}

TEST_F(ScreenReaderTest, ImportIsHeardAgainOnceItsFileIsChosen)
{
    service.reply("import_parse",
        R"({"logins": [{"index": 0, "name": "Forge", "username": "ada", "site": "forge.invalid"}],
            "left_out": ["left out 1 row with only a note"]})"_json);
    open();
    qsizetype before = reader.said().size();
    desktop.press("ctrl+i");
    reader.await("Import", before);
    tabTo("Choose file…");
    desktop.press("space");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == u"Choose a File to Import"; }));

    before = reader.said().size();
    desktop.write("e.csv", "name,url,username,password\n");
    desktop.type("e.csv");
    desktop.press("Return");
    // The first of what it found has the focus, and what was left out is said once that has been.
    const QString heard = reader.await("left out 1 row with only a note", before);
    EXPECT_TRUE(controls.find("Forge, ada, forge.invalid", "check box").value_or(Control()).focused)
        << controls.describe();
    EXPECT_TRUE(heard.contains("Import frame")) << heard.toStdString();
    EXPECT_FALSE(heard.contains("Select none")) << heard.toStdString();
    EXPECT_TRUE(controls.windowTitles(true).contains("Import")) << controls.describe();
}

TEST_F(ScreenReaderTest, TheFocusGoesOnWithTheWorkWhenThePageIsRebuilt)
{
    const QJsonArray github = R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada"}])"_jsonArray;
    const QJsonObject forge = R"({"id": "f", "name": "Forge", "kind": "login"})"_json;
    service.reply("entries", github);
    service.reply("upsert", forge);
    open();
    const auto heardAfter = [&](const QString& keys, const QString& words) {
        const qsizetype before = reader.said().size();
        desktop.press(keys);
        const QString heard = reader.await(words, before);
        EXPECT_FALSE(heard.contains("Settings")) << heard.toStdString();
        return heard;
    };

    heardAfter("ctrl+n", "Name text");
    QJsonArray both = github;
    both.append(forge);
    service.reply("entries", both);
    desktop.type("Forge");
    // What happened is said, and the new entry's row has the focus. A busy screen reader that is still behind once the
    // form it left has gone at times says nothing of that row, so where the focus is is read from the bus.
    heardAfter("Return", "saved");
    EXPECT_TRUE(eventually([&] {
        return std::ranges::any_of(controls.all(), [](const Control& control) {
            return control.role == "list item" && control.name.startsWith("Forge, ") && control.focused;
        });
    })) << controls.describe();

    // An untouched form goes back to the row that it came from.
    heardAfter("ctrl+n", "Name text");
    heardAfter("Escape", "Forge, ");
    heardAfter("ctrl+e", "Name text");
}

TEST_F(ScreenReaderTest, AnUnlockIsHeardWithTheFocusWhereTheWorkIs)
{
    service.reply("entries", R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada"}])"_jsonArray);
    open();
    EXPECT_TRUE(eventually([&] {
        desktop.clickTrayIcon();
        return eventually([&] { return desktop.windowTitles().contains("zelk panel"); }, std::chrono::seconds(10));
    }));
    // As a user does: the panel in front first, and gone before the keys go to the window.
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk panel"; }));
    controls.click("Lock zelk");
    controls.await("zelk is locked");
    desktop.focus("zelk");
    ASSERT_TRUE(eventually([&] { return !desktop.windowTitles().contains("zelk panel"); }));
    tabTo("Unlock");
    qsizetype before = reader.said().size();
    desktop.press("space");
    reader.await("Password", before);
    desktop.type(Desktop::password);
    before = reader.said().size();
    desktop.press("Return");
    // With no entry open, the first field of the window, the search.
    const QString heard = reader.await("Search text", before);
    EXPECT_TRUE(heard.contains("unlocked")) << heard.toStdString();
    EXPECT_FALSE(heard.contains("Settings")) << heard.toStdString();
}

TEST_F(ScreenReaderTest, AListenerHearsASectionOfTheSidebarFoldAndOpen)
{
    service.reply("entries", R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada"}])"_jsonArray);
    open();
    qsizetype before = reader.said().size();
    tabTo("Logins");
    reader.await("Logins expanded", before);

    before = reader.said().size();
    desktop.press("space");
    reader.await("collapsed", before);
    before = reader.said().size();
    desktop.press("space");
    reader.await("expanded", before);
}

TEST_F(ScreenReaderTest, AnIdleEntryWithA2FACodeKeepsQuiet)
{
    service.reply("entries",
        R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada", "totp": {"period": 30}}])"_jsonArray);
    service.reply("codes", R"({"g": {"code": "123456"}})"_json);
    open();
    QString row;
    ASSERT_TRUE(eventually([&] {
        for (const Control& control : controls.all()) {
            if (control.role == u"list item" && control.name.startsWith("GitHub"))
                row = control.name;
        }
        return !row.isEmpty();
    })) << controls.describe();
    controls.click(row, "list item");
    controls.await("123 456");

    const qsizetype before = reader.said().size();
    // A reader tells of a progress bar's change at most every ten seconds.
    QTest::qWait(15'000);
    const QString idleSpeech = reader.saidSince(before);
    EXPECT_FALSE(idleSpeech.contains("percent")) << idleSpeech.toStdString();
}

}  // namespace
}  // namespace zelk
