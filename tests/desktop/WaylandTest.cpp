#include "desktop/fixture/Copier.h"
#include "desktop/fixture/RunningApp.h"
#include "desktop/fixture/StandIn.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/FakeClock.h"
#include "system/Setup.h"

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <csignal>

namespace zelk {
namespace {

using testing::HasSubstr;

std::string print(QRect area)
{
    return QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()).toStdString();
}

/// The application as a native client of each Wayland compositor.
struct OnWayland : RunningApp, testing::WithParamInterface<Compositor> {
    explicit OnWayland(User user = User::root)
        : RunningApp(GetParam(), user)
    {
    }

    void SetUp() override
    {
        if (const auto reason = Desktop::unavailable(GetParam()))
            GTEST_SKIP() << reason->toStdString();
    }

    QJsonObject refusal(const QString& op, const QJsonObject& args = {})
    {
        return service.replyTo(service.request(op, args))["error"].toObject();
    }
};

TEST_P(OnWayland, ShowsTheMainWindowWithTheFocus)
{
    service.reply("entries", R"([{"id": "e1", "name": "GitHub"}])"_jsonArray);
    launch();
    EXPECT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; })) << controls.describe();
    EXPECT_TRUE(controls.shows("GitHub")) << controls.describe();
}

TEST_P(OnWayland, ADialogTakesTheFocusFromAnotherAppAndIsAnswered)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    answerADialogOverAnotherApp();
}

TEST_P(OnWayland, ADialogBehindAnotherAppIsFoundAgain)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    findADialogAgainAfterAClickIntoAnotherApp();
}

TEST_P(OnWayland, ALaunchFromAnotherAppBringsTheMainWindowForward)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    launchAgainFromAnotherApp();
}

TEST_P(OnWayland, TheOwnerPromptTakesThePassword)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    const qint64 id = service.request("approve");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Authenticate"; })) << controls.describe();
    desktop.type(Desktop::password);
    desktop.press("Return");
    EXPECT_EQ(service.resultOf(id)["approved"], true);
}

TEST_P(OnWayland, OwnFilePanelWithoutAPortal)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; })) << controls.describe();
    desktop.press("ctrl+i");
    controls.await("Choose file…");
    // Where a control lies is not told on Wayland, so it is reached by the keyboard.
    for (int tabs = 0; tabs < 8 && !controls.find("Choose file…", "push button").value_or(Control()).focused; ++tabs)
        desktop.press("Tab");
    desktop.press("space");
    controls.await("Look in:");
    EXPECT_EQ(desktop.focusedTitle(), "Choose a File to Import");
    desktop.press("Escape");
    EXPECT_TRUE(eventually([&] { return !controls.shows("Look in:"); })) << controls.describe();
    EXPECT_EQ(desktop.focusedTitle(), "Import");
}

TEST_P(OnWayland, LocksAfterTimeAway)
{
    desktop.write("zelk/zelk.conf", "[General]\nautoLock=0.05\n");
    launch();
    // The application looks at the idle time twice a minute.
    EXPECT_TRUE(eventually([&] { return service.ops().contains("lock"); }, std::chrono::seconds(75)));
}

TEST_P(OnWayland, WithoutPortalsTypingAndPicturesOfTheScreenAreRefusedWithWhatIsTrueHere)
{
    launch();
    for (const auto& [op, args, truth] : {
             std::tuple{"type_text", R"({"text": "x", "any": true})"_json, "no remote desktop portal"},
             std::tuple{"scan_screen", QJsonObject(), "no screenshot portal"},
         }) {
        const QJsonObject error = refusal(op, args);
        EXPECT_EQ(error["code"], "permission") << op;
        EXPECT_TRUE(error["message"].toString().contains(truth)) << error["message"].toString().toStdString();
        EXPECT_FALSE(error["message"].toString().contains("System Settings"));
    }
}

/// On the desktops whose shells start the portals themselves, too.
struct TypingOnWayland : OnWayland {
    using OnWayland::OnWayland;
    void typesIntoTheAppInFront();
};

TEST_P(TypingOnWayland, TypesIntoTheAppInFrontThroughTheDesktopsPortal)
{
    typesIntoTheAppInFront();
}

/// By an ordinary user, whose programs the application knows only as far as the system lets that user see them.
struct TypingOnWaylandAsAUser : TypingOnWayland {
    TypingOnWaylandAsAUser()
        : TypingOnWayland(User::nobody)
    {
    }
};

TEST_P(TypingOnWaylandAsAUser, TypesIntoTheAppInFrontThroughTheDesktopsPortal)
{
    typesIntoTheAppInFront();
}

void TypingOnWayland::typesIntoTheAppInFront()
{
    const QString notepad = QCoreApplication::applicationDirPath() + "/desktop_notepad";
    desktop.write(".local/share/applications/org.example.Notepad.desktop",
        "[Desktop Entry]\nType=Application\nName=Notepad\nExec=" + notepad.toUtf8() + '\n');
    if (GetParam() == Compositor::mutter || GetParam() == Compositor::kwin)
        desktop.startPortal();
    launch();
    const Program& hung = desktop.start(notepad, {"Hung"});
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Hung"; }));
    const Program& inFront = desktop.start("desktop_notepad");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Notepad"; }));
    const auto typing = [&](const QString& text) {
        return service.request("type_text", {{"text", text}, {"any", true}});
    };
    // GNOME's portal asks the user, who turns interaction on before sharing; KDE's asks no one for a keyboard alone.
    const bool asks = !desktop.isKWin();
    const auto answer = [&](bool allow) {
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Remote desktop"; }));
        desktop.screenshot();  // a still picture: the dialog is up, with the focus in it
        if (!allow) {
            desktop.press("Escape");
            return;
        }
        // It takes no key before it has drawn what the last one did.
        desktop.press("space");
        desktop.screenshot();
        desktop.press("shift+Tab");
        desktop.screenshot();
        // As on a busy desktop, the app takes the focus back from the dialog only well after the portal's yes.
        inFront.sendSignal(SIGSTOP);
        desktop.press("Return");
        QElapsedTimer held;
        held.start();
        EXPECT_TRUE(eventually([&] { return held.hasExpired(700); }));
        inFront.sendSignal(SIGCONT);
    };

    if (asks) {
        const qint64 declined = typing("never typed");
        answer(false);
        const QJsonObject error = service.replyTo(declined)["error"].toObject();
        EXPECT_EQ(error["code"], "permission");
        EXPECT_THAT(error["message"].toString().toStdString(), HasSubstr("the user didn't allow zelk to type"));
    }
    const QString text = "Pa$$ w0rd_<~>(|) €";
    const qint64 allowed = typing(text);
    if (asks)
        answer(true);
    const QJsonObject typed = service.replyTo(allowed);
    EXPECT_EQ(typed["result"].toObject()["app"].toString(), "Notepad") << testing::PrintToString(typed);

    // Once allowed, the desktop isn't asked again while the application runs.
    for (const auto& [args, code, truth] : {
             std::tuple{R"({"text": "añb", "any": true})"_json, "permission", "keyboard layout"},
             std::tuple{R"({"text": "x", "apps": ["org.example.Other"]})"_json, "wrong_app", "(org.example.Notepad)"},
         }) {
        const QJsonObject error = refusal("type_text", args);
        EXPECT_EQ(error["code"], code);
        EXPECT_THAT(error["message"].toString().toStdString(), HasSubstr(truth));
    }
    // An app that doesn't answer holds each key up for a moment only, where the bus would wait 25 s.
    hung.sendSignal(SIGSTOP);
    const QJsonObject held = service.replyTo(typing("!"));
    EXPECT_EQ(held["result"].toObject()["app"].toString(), "Notepad") << testing::PrintToString(held);
    hung.sendSignal(SIGKILL);
    EXPECT_TRUE(eventually([&] { return controls.await("Note").text == text + "!"; }))
        << controls.await("Note").text.toStdString();

    // An app is the program that runs it, never the name that it gives itself.
    desktop.write(".local/share/applications/org.example.Editor.desktop",
        "[Desktop Entry]\nType=Application\nName=Editor\nExec=org-example-editor\n");
    const QString impostor = desktop.path("bin/org.example.Editor");
    desktop.run("install", {"-D", notepad, impostor});
    desktop.start(impostor, {"Impostor"});
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Impostor"; }));
    const QJsonObject claimed = refusal("type_text", R"({"text": "x", "apps": ["org.example.Editor"]})"_json);
    EXPECT_EQ(claimed["code"], "no_app");
    EXPECT_THAT(claimed["message"].toString().toStdString(),
        HasSubstr("belongs to " + impostor.toStdString() + ", which no installed app's desktop entry starts"));

    // Most apps stay off the accessibility bus until the desktop asks for them.
    desktop.start("env", {"-u", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", notepad, "Unseen"});
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle().isEmpty(); }))
        << desktop.windowTitles().join(", ").toStdString() << " / " << desktop.focusedTitle().toStdString();
    const QJsonObject unseen = refusal("type_text", R"({"text": "x", "any": true})"_json);
    EXPECT_EQ(unseen["code"], "no_app");
    EXPECT_THAT(unseen["message"].toString().toStdString(),
        HasSubstr(desktop.isKWin() ? "System Settings > Accessibility > Screen Reader"
                                   : "gsettings set org.gnome.desktop.interface toolkit-accessibility true"));
}

TEST_P(OnWayland, APictureOfTheScreenThatThePortalFailsToTakeSaysWhatHappened)
{
    if (GetParam() == Compositor::mutter)
        GTEST_SKIP() << "GNOME's screenshot portal takes its pictures through GNOME Shell";
    desktop.startPortal();
    launch();
    const QJsonObject error = refusal("scan_screen");
    EXPECT_EQ(error["code"], "screen");
    EXPECT_THAT(error["message"].toString().toStdString(),
        HasSubstr(
            "failed without asking the user: it saves its pictures in " + desktop.path("Pictures").toStdString()));

    QDir().mkpath(desktop.path("Pictures"));
    const QJsonObject reply = service.replyTo(service.request("scan_screen"));
    EXPECT_EQ(reply["result"].toObject()["payloads"], QJsonArray()) << QJsonDocument(reply).toJson().toStdString();
}

TEST_P(OnWayland, ADialogIsPlacedOverTheWindowThatTheUserWorksIn)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
    // From the search field, whose blinking caret would count as a change, to a button.
    desktop.press("Tab");
    const QImage withMain = desktop.screenshot();
    const qint64 id = service.request("approve_site", R"({"entry": "GitHub", "domain": "example.com"})"_json);
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "New site for GitHub"; }));
    const QImage withDialog = desktop.screenshot();
    const int width = controls.await("New site for GitHub").area.width();
    desktop.press("Escape");
    service.replyTo(id);
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));

    const QRect main = differences(desktop.screenshot(), withMain);
    // The main window's title bar and sidebar grey when it loses the focus, left of the dialog, whose right edge
    // and width say where its middle is.
    const QRect dialog = differences(withMain, withDialog, main.adjusted(0, 0, 0, 40 - main.height()));
    EXPECT_LE(std::abs(dialog.right() - width / 2 - main.center().x()), 8)
        << print(dialog) << " over " << print(main) << ", " << width << " wide";
    EXPECT_TRUE(main.contains(dialog)) << print(dialog) << " over " << print(main);
}

TEST_P(OnWayland, ADialogOfItsOwnIsPlacedInTheMiddleOverAnotherApp)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    launch();
    desktop.close("zelk");
    ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));
    const QImage empty = desktop.screenshot();
    desktop.start("desktop_notepad");
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "Notepad"; }));
    const QImage before = desktop.screenshot();
    // Its title greys when the dialog takes the focus, and the dialog is the larger.
    const QRect notepad = differences(empty, before);

    service.request("approve_site", R"({"entry": "GitHub", "domain": "example.com"})"_json);
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "New site for GitHub"; }));
    const QRect dialog = differences(before, desktop.screenshot(), notepad);
    const QPoint middle = QRect(QPoint(), before.size()).center();
    EXPECT_LE((dialog.center() - middle).manhattanLength(), 40) << print(dialog);
}

TEST_P(OnWayland, SettingsTheImportWindowAndTheQuitAlertOpenInTheMiddle)
{
    if (const auto reason = Desktop::withoutInput(GetParam()))
        GTEST_SKIP() << reason->toStdString();
    const QImage empty = desktop.screenshot();
    launch();
    ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }));
    desktop.press("Tab");  // from the search field, whose blinking caret would count as a change
    const QImage withMain = desktop.screenshot();
    const QRect main = differences(empty, withMain);
    const int middle = QRect(QPoint(), empty.size()).center().x();
    for (const auto& [keys, title] :
        {std::pair{"ctrl+comma", "Settings"}, std::pair{"ctrl+i", "Import"}, std::pair{"ctrl+q", "Quit zelk?"}}) {
        desktop.press(keys);
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == title; })) << controls.describe();
        const int width = controls.await(title).area.width();
        // The main window's title bar and sidebar grey, left of the window, whose right edge and width say where
        // its middle is.
        const QRect window = differences(withMain, desktop.screenshot(), main.adjusted(0, 0, 0, 40 - main.height()));
        EXPECT_LE(std::abs(window.right() - width / 2 - middle), 8) << title << ": " << print(window);
        desktop.close(title);
        ASSERT_TRUE(eventually([&] { return desktop.focusedTitle() == "zelk"; }))
            << desktop.windowTitles().join(", ").toStdString();
    }
}

TEST_P(OnWayland, ComesBackOnASecondLaunchAndShowsItsPanelFromATrayThatComesLater)
{
    launch();
    if (!Desktop::withoutInput(GetParam())) {
        desktop.close("zelk");
        ASSERT_TRUE(eventually([&] { return desktop.windowTitles().isEmpty(); }));
    }
    EXPECT_EQ(launch().exitCode(), 0);
    EXPECT_TRUE(eventually([&] { return desktop.windowTitles() == QStringList{"zelk"}; }));

    StandIn watcher(desktop, "org.kde.StatusNotifierWatcher");
    watcher.replies["RegisterStatusNotifierItem"] = {};
    ASSERT_TRUE(eventually([&] { return watcher.calls.contains("RegisterStatusNotifierItem"); }));
    const QString item = watcher.calls["RegisterStatusNotifierItem"].arguments().value(0).toString();
    auto isMenu = QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get");
    isMenu << "org.kde.StatusNotifierItem" << "ItemIsMenu";
    const bool menu = desktop.connect().call(isMenu).arguments().value(0).value<QDBusVariant>().variant().toBool();
    auto activate =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
    activate << 700 << 30;
    const QDBusPendingCall reply = desktop.connect().asyncCall(activate);
    if (GetParam() == Compositor::kwin) {
        // KWin lets the panel say where it goes.
        EXPECT_FALSE(menu);
        EXPECT_TRUE(eventually([&] { return desktop.windowTitles().contains("zelk panel"); }));
        controls.await("Open zelk");
        return;
    }
    // Mutter would put it where it likes, in the task bar: a click at the item shows the item's menu instead.
    EXPECT_TRUE(menu);
    ASSERT_TRUE(eventually([&] { return reply.isFinished(); }));
    EXPECT_FALSE(eventually([&] { return desktop.windowTitles().contains("zelk panel"); }, std::chrono::seconds(2)))
        << "a panel that mutter puts far from the tray";
    EXPECT_EQ(desktop.windowTitles(), QStringList{"zelk"});
}

INSTANTIATE_TEST_SUITE_P(, OnWayland, testing::Values(Compositor::mutter, Compositor::kwin), compositorName);
INSTANTIATE_TEST_SUITE_P(, TypingOnWayland,
    testing::Values(Compositor::mutter, Compositor::kwin, Compositor::gnomeShell, Compositor::plasma), compositorName);
INSTANTIATE_TEST_SUITE_P(
    , TypingOnWaylandAsAUser, testing::Values(Compositor::kwin, Compositor::gnomeShell), compositorName);

/// Clipboards that keep a copy of what was copied.
struct CopiedSecrets : testing::TestWithParam<Compositor> {};

DESKTOP_TEST_P(CopiedSecrets, AreGoneAfterTheirTimes)
{
    FakeClock clock;
    const LinuxPlatform platform;
    Copier window(desktop);
    for (const auto& [text, concealed, lifetime] :
        {std::tuple{"123456", false, Setup::codeLifetime}, std::tuple{"s3cret", true, Setup::secretLifetime}}) {
        window.press();
        Setup::copy(text, concealed, lifetime);
        clock.advance(lifetime - 1s);
        // The compositor learns of the copy in its own time.
        EXPECT_TRUE(eventually([&] { return desktop.clipboard() == text; })) << text << " never reached the clipboard";
        clock.advance(1s);
        EXPECT_TRUE(eventually([&] { return desktop.clipboard().isEmpty(); })) << text << " is still on the clipboard";
    }
}

// Not on KWin, where reading a selection that this process holds never ends.
INSTANTIATE_TEST_SUITE_P(
    , CopiedSecrets, testing::Values(Compositor::openbox, Compositor::mutter, Compositor::gnomeShell), compositorName);

}  // namespace
}  // namespace zelk
