#include "desktop/fixture/ScreenReader.h"
#include "desktop/fixture/RunningApp.h"

#include <QTest>

#include <functional>

namespace zelk {
namespace {

struct ScreenReaderTest : RunningApp {
    void open()
    {
        launch();
        reader.await("zelk frame");
    }

    /// Selects the entry in the sidebar, whose rows say more than the name.
    void select(const QString& name)
    {
        QString row;
        ASSERT_TRUE(eventually([&] {
            for (const Control& control : controls.all()) {
                if (control.role == u"list item" && control.name.startsWith(name))
                    row = control.name;
            }
            return !row.isEmpty();
        })) << controls.describe();
        controls.click(row, "list item");
        controls.await(name, "label");
    }

    /// Tabs until a control of this role has the focus.
    void tabTo(const QString& name, const QString& role)
    {
        const auto there = [&] { return controls.find(name, role).value_or(Control()).focused; };
        for (int tab = 0; tab < 30 && !there(); ++tab)
            desktop.press("Tab");
        ASSERT_TRUE(there()) << controls.describe();
    }

    ScreenReader reader{desktop};
};

constexpr auto withCode =
    R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada", "totp": {"period": 30}}])";

/// A state that shows only on the screen unless zelk says it: what a listener hears once it is reached.
struct Heard {
    std::string name;
    /// Before zelk starts: the service's script and zelk's settings.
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
                test.select("GitHub");
                test.controls.await("123 456");
                test.controls.click("click to copy");
            },
            {"copied"}},
        {"TheWelcome", [](ScreenReaderTest& test) { test.service.reply("unlock", R"({"created": true})"_json); }, {},
            {"Welcome to zelk dialog", "then tick the promise and press Done.", "Copy push button"}},
        {"ARadioGroup",
            [](ScreenReaderTest& test) { test.service.reply("entries", QJsonDocument::fromJson(withCode).array()); },
            [](ScreenReaderTest& test) {
                test.select("GitHub");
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
    } else {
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

TEST_F(ScreenReaderTest, AListenerHearsASectionOfTheSidebarFoldAndOpen)
{
    service.reply("entries", R"([{"id": "g", "name": "GitHub", "kind": "login", "username": "ada"}])"_jsonArray);
    open();
    qsizetype before = reader.said().size();
    const auto onHeader = [&] { return controls.find("Logins", "push button").value_or(Control()).focused; };
    for (int tab = 0; tab < 15 && !onHeader(); ++tab)
        desktop.press("Tab");
    ASSERT_TRUE(onHeader()) << controls.describe();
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
