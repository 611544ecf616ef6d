/*
 * Follows a user's first starts: a new vault whose key goes to the keyring, the same key saved as
 * a file, and a later start when the keyring has lost it. The steps build on each other on one
 * desktop: each run quits before the next begins, and what carries over is the vault, the keyring
 * and the saved file.
 */
#include "desktop/fixture/RunningApp.h"
#include "support/Sandbox.h"

#include <QFileInfo>

#include <csignal>

namespace zelk {
namespace {

/// As a user starts it: no development home, so the key lives in the keyring.
struct FirstRun : RunningApp {
    Program& startAsUser() { return desktop.start("zelk-app", {}, desktop.testPam()); }

    QString secretTool(const QString& command)
    {
        return desktop.run("secret-tool", {command, "service", "zelk", "account", "vault-key"}).trimmed();
    }

    static void quit(Program& app)
    {
        app.sendSignal(SIGTERM);
        EXPECT_EQ(app.exitCode(), 0) << app.errors().toStdString();
    }

    const QString vault = desktop.path("Library/Application Support/zelk/vault.kdbx");
};

TEST_F(FirstRun, WithoutAKeyringNoVaultIsMade)
{
    Program& app = startAsUser();
    controls.await("zelk couldn't start");
    EXPECT_TRUE(controls.shows("couldn't save the vault key to your keychain: "));
    // A vault whose key was kept nowhere could never be opened again.
    EXPECT_FALSE(QFileInfo::exists(vault));
    quit(app);
}

TEST_F(FirstRun, TheKeyThatTheUserKeepsOpensTheVaultEverAfter)
{
    desktop.startKeyring();
    desktop.write("Downloads/other", "");
    Program& first = startAsUser();
    desktop.focus("Welcome to zelk");
    const QString key = secretTool("lookup");
    ASSERT_EQ(key.size(), 29);
    controls.await(key);

    controls.click("Save as file…");
    desktop.focus("Save Recovery Key");
    desktop.press("Return");
    controls.await("saved zelk recovery key.txt");
    // The key is on the file's fourth line, index 3 after the split.
    const QByteArray savedKey = contentsOf(desktop.path("Downloads/zelk recovery key.txt")).split('\n').value(3);
    // Another program opens the vault with the saved key alone, so the user doesn't depend on
    // zelk.
    EXPECT_THAT(desktop.run("keepassxc-cli", {"db-info", "--quiet", vault}, savedKey + '\n').toStdString(),
        testing::HasSubstr("Cipher"));

    controls.click("i pinky promise i got my keys somewhere safe.");
    controls.click("Done");
    EXPECT_TRUE(eventually([&] { return QFileInfo::exists(desktop.path(".config/autostart/zelk.desktop")); }));
    quit(first);

    Program& second = startAsUser();
    controls.await("everything your agents do with zelk.");
    EXPECT_THAT(desktop.windowTitles(), testing::ElementsAre("zelk"));
    quit(second);

    // With the key gone from the keyring, the third start has to ask for it. It is entered in
    // lower case without hyphens, and must come back to the keyring in its original form.
    secretTool("clear");
    Program& third = startAsUser();
    // The field is named by what it asks for.
    controls.fill(
        "the vault exists but its key isn't in your keychain. enter your recovery key.", key.toLower().remove(u'-'));
    controls.click("Open vault");
    controls.await("everything your agents do with zelk.");
    EXPECT_TRUE(eventually([&] { return secretTool("lookup") == key; }));
    quit(third);
}

}  // namespace
}  // namespace zelk
