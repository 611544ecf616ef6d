/*
 * Runs the steps of Setup, the preferences and the list of browsers against a sandboxed home, a
 * still clock and a fake desktop. No engine is started. Files and links are real but lie in the
 * sandbox, the pasteboard's timing follows the clock, and the processes that the install starts
 * are waited for in real time.
 */
#include "system/Setup.h"
#include "core/Environment.h"
#include "support/World.h"
#include "system/KnownBrowser.h"

#include <QFileInfo>

using namespace zelk;

namespace {
struct SettingUp : testing::Test, Surroundings {};
}  // namespace

TEST_F(SettingUp, ACopyIsClearedInTimeUnlessSomethingNewerIsThere)
{
    FakePasteboard& pasteboard = platform.pasteboard();
    Setup::copy("secret", true, 45s);
    // The second copy has the same text, so comparing texts alone would let the first timer clear
    // it at second 45. It has to last from second 20 to second 65: still there at 64, gone at 65.
    clock.advance(20s);
    Setup::copy("secret", true, 45s);
    clock.advance(44s);
    EXPECT_EQ(pasteboard.text, "secret");
    clock.advance(1s);
    EXPECT_EQ(pasteboard.text, std::nullopt);

    Setup::copy("secret", true, 45s);
    Setup::copy("plain");
    // The secret's 45 seconds run out within this hour, but by then another text is there.
    clock.advance(1h);
    EXPECT_EQ(pasteboard.text, "plain");
}

TEST_F(SettingUp, TheExtensionIsCopiedOnlyWhenItDiffers)
{
    const QString copy = Environment::supportDir() + "/extension/js/main.js";
    Setup::copyExtension(sandbox.path("bundle"));
    // Without a source nothing is made, not even the folder.
    EXPECT_FALSE(QFileInfo::exists(Environment::supportDir()));

    sandbox.write("bundle/extension/js/main.js", "one");
    Setup::copyExtension(sandbox.path("bundle"));
    QFile file(copy);
    // The file gets the still clock's time. Another write would stamp it with the system's own, so
    // an unchanged time proves that equal contents aren't copied again.
    ASSERT_TRUE(file.open(QFile::ReadOnly) && file.setFileTime(Clock::now(), QFile::FileModificationTime));
    Setup::copyExtension(sandbox.path("bundle"));
    EXPECT_EQ(QFileInfo(copy).lastModified(), Clock::now());

    sandbox.write("bundle/extension/js/main.js", "two");
    Setup::copyExtension(sandbox.path("bundle"));
    EXPECT_EQ(contentsOf(copy), "two");
}

TEST_F(SettingUp, TheCommandLineLinkReplacesNothingButALink)
{
    Setup::linkCLI();
    // With no .local/bin in the home folder, the step doesn't make one.
    EXPECT_FALSE(QFileInfo::exists(sandbox.path(".local")));

    const QString link = sandbox.write(".local/bin/zelk", "the user's own");
    Setup::linkCLI();
    EXPECT_EQ(contentsOf(link), "the user's own");

    // This link leads nowhere, but it is a link and so may be replaced.
    ASSERT_TRUE(QFile::remove(link) && QFile::link("/gone/zelk", link));
    Setup::linkCLI();
    const QString service = QFile::symLinkTarget(link);
    EXPECT_EQ(service, Engine::binaryURL());

    // The service is now named by the link itself. Linking to that would make the link point at
    // itself, so the old target has to stay.
    sandbox.setEnv("ZELK_BIN", link);
    Setup::linkCLI();
    EXPECT_EQ(QFile::symLinkTarget(link), service);
}

TEST_F(SettingUp, TheInstallStepsRunTheService)
{
    // Each run adds one line with its arguments, so two line ends mean that both steps have run.
    // Their order is left open.
    const QString script = sandbox.write("zelk", "#!/bin/sh\necho \"$@\" >> \"$HOME/ran\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    sandbox.setEnv("ZELK_BIN", script);
    Setup::install();
    ASSERT_TRUE(eventually([&] { return contentsOf(sandbox.path("ran")).count('\n') == 2; }));
    EXPECT_THAT(contentsOf(sandbox.path("ran")).trimmed().split('\n'),
        testing::UnorderedElementsAre("install-browser", "connect --refresh"));
}

TEST_F(SettingUp, ThePluginIsKnownByItsRecord)
{
    // The name has to stand before the @, not after it, and the value doesn't matter: null will
    // do. A list in place of the object doesn't count.
    const std::pair<const char*, bool> cases[] = {{"", false}, {R"({"plugins": ["zelk@x"]})", false},
        {R"({"plugins": {"other@zelk": 1}})", false}, {R"({"plugins": {"a@b": 1, "zelk@x": null}})", true}};
    for (const auto& [record, installed] : cases) {
        sandbox.write(".claude/plugins/installed_plugins.json", record);
        EXPECT_EQ(Setup::claudePluginInstalled(), installed) << record;
    }
}

TEST_F(SettingUp, TheLoginItemSaysWhatStandsInItsWay)
{
    EXPECT_EQ(Setup::setLaunchAtLogin(true), std::nullopt);
    platform.loginItem().needsApproval = true;
    // True means that some message came back; the settings are opened besides.
    EXPECT_TRUE(Setup::setLaunchAtLogin(true));
    EXPECT_EQ(platform.workspace().openedSettings.size(), 1);
    platform.loginItem().error = "read-only";
    EXPECT_EQ(Setup::setLaunchAtLogin(false), "couldn't change it: read-only");
}

TEST_F(SettingUp, PreferencesOutliveTheRunAndNonsenseTakesTheDefault)
{
    // In Qt's settings format a bare comma makes a list, so autoLock holds no single rule and
    // falls back to "never". The 0 isn't taken for false either.
    sandbox.write(".config/zelk/zelk.conf", "[General]\naskBeforeQuit=0\nautoLock=a, b\n");
    {
        Prefs prefs;
        EXPECT_TRUE(prefs.askBeforeQuit());
        EXPECT_EQ(prefs.autoLock(), "never");
        prefs.showMenuBar = false;
        prefs.sidebarFolded = "cards,keys";
    }
    // The first object is gone, so these values must come from what it stored, and the comma has
    // to survive as part of one text.
    EXPECT_EQ(Prefs().sidebarFolded(), "cards,keys");
    EXPECT_FALSE(Prefs().showMenuBar());
    // With ZELK_HOME set the preferences are kept apart, so the default is back.
    sandbox.setEnv("ZELK_HOME", sandbox.path("dev"));
    EXPECT_TRUE(Prefs().showMenuBar());
}

TEST_F(SettingUp, ABrowserIsConnectedUnderEitherOfItsNames)
{
    platform.workspace().installed = {
        {"com.brave.Browser", "Brave Web Browser"}, {"com.google.Chrome", "Google Chrome"}};
    const QList<KnownBrowser> installed = KnownBrowser::installed();
    // The order is that of all(), although the workspace names Brave first.
    ASSERT_THAT(installed, testing::ElementsAre(KnownBrowser::all()[0], KnownBrowser::all()[4]));
    EXPECT_TRUE(installed[1].connected({"Brave"}));
    EXPECT_TRUE(installed[1].connected({"Brave Web Browser"}));
    EXPECT_FALSE(installed[0].connected({"Chrome"}));
}
