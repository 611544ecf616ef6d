/*
 * Follows the recovery key to the places it can appear: the Vault tab, the pasteboard, a saved
 * file and the welcome window. The tests set the authenticator's answer before the click that
 * raises the prompt, then look for vaultKey on screen. Locking the engine has to take the key off
 * both the tab and the welcome.
 */
#include "features/settings/SettingsWorld.h"
#include "features/settings/onboarding/OnboardingView.h"
#include "features/settings/vault/KeyCard.h"
#include "features/settings/vault/RecoveryKit.h"

#include <QDir>

#include <sys/stat.h>

using namespace zelk;
using testing::ElementsAre;

using RecoveryKey = SettingsTest;

TEST_F(RecoveryKey, IsShownOnlyBehindThePromptAndUntilTheVaultLocksAndIsCopiedFor45Seconds)
{
    const Ui tab = open("vault");
    // Opening the vault and the tab may read the keyring too, so the count is taken here; a
    // cancelled prompt must add nothing to it.
    const int readsBefore = platform.keyring().reads;
    platform.authenticator().answer = Prompt::Outcome::cancelled;
    tab.click("Show…");
    EXPECT_EQ(platform.keyring().reads, readsBefore);

    platform.authenticator().answer = Prompt::Outcome::accepted;
    tab.click("Show the recovery key…");
    tab.click("Copy");
    // 44 seconds and then one more test both sides of the 45-second limit. Only the copy ends
    // there; the key on screen stays until the vault locks.
    clock.advance(44s);
    EXPECT_EQ(platform.pasteboard().text, vaultKey);
    EXPECT_TRUE(platform.pasteboard().concealed);
    clock.advance(1s);
    EXPECT_EQ(platform.pasteboard().text, std::nullopt);
    EXPECT_TRUE(tab.shows(vaultKey));

    await(engine.lock());
    EXPECT_FALSE(tab.shows(vaultKey));
}

TEST_F(RecoveryKey, APromptThatOutlivesTheWindowShowsNothing)
{
    // With no answer set, the prompt stays open until finish() is called, so the window can go
    // first.
    platform.authenticator().answer.reset();
    open("vault").click("Show…");
    window->close();
    // The closed window is destroyed only once pending events have run; before that the pointer
    // would still be set.
    Ui::settle();
    EXPECT_TRUE(window.isNull());
    platform.authenticator().finish(Prompt::Outcome::accepted);
    EXPECT_FALSE(open("vault").shows(vaultKey));
}

TEST_F(RecoveryKey, TheFileIsWholeAndPrivateOrNotThereAtAll)
{
    // A mask of 0 takes nothing away from new files, so the missing group and other read rights
    // checked below must come from write() itself. The old mask is put back at the end because it
    // belongs to the whole process.
    const mode_t mask = umask(0);
    const Ui card = Ui::show(KeyCard(vaultKey));
    // The path already holds 5000 bytes, so write() has to replace an older file and not just
    // create one.
    const QString path = sandbox.write("keys/key.txt", QByteArray(5000, 'x'));
    card.click("Save as file…");
    // The chosen name has no suffix, and the file is saved as new.txt.
    Ui::answerFilePanel(sandbox.path("keys/new"));
    EXPECT_TRUE(card.shows("saved new.txt"));

    RecoveryKit::write(vaultKey, path);
    const QStringList lines = QString(contentsOf(path)).split(u'\n');
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[3], vaultKey);
    EXPECT_EQ(lines[14], "saved June 17, 2026. keep it somewhere safe: your password manager, or printed.");
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));

    // A folder with something in it can't be replaced by a file, so write() has to throw. The
    // listing includes hidden files to catch a partial one left behind.
    sandbox.write("keys/folder/inside", "");
    EXPECT_THROW(RecoveryKit::write(vaultKey, sandbox.path("keys/folder")), ZelkError);
    EXPECT_THAT(QDir(sandbox.path("keys")).entryList(QDir::Files | QDir::Hidden), ElementsAre("key.txt", "new.txt"));

    card.click("Saved");
    // Files can't be created under /proc, which makes this save fail.
    Ui::answerFilePanel("/proc/key.txt");
    EXPECT_TRUE(card.shows("couldn't save it: "));
    umask(mask);
}

TEST_F(RecoveryKey, TheWelcomeEndsOnlyWithThePromise)
{
    await(showOnboarding());
    const Ui welcome(awaitWindow("onboarding"));
    EXPECT_TRUE(welcome.shows(vaultKey));
    // Return does nothing while the promise isn't ticked: the window stays and the login item
    // isn't registered.
    welcome.press(Qt::Key_Return);
    EXPECT_EQ(platform.loginItem().current, LoginItem::Status::notRegistered);

    // Once the engine lists a browser, "Set up" leads to the agents tab. The login item is enabled
    // by then, before the welcome has ended.
    engine.browsers = QStringList{"Brave"};
    welcome.click("Set up");
    EXPECT_EQ(prefs.settingsTab(), "agents");
    EXPECT_EQ(platform.loginItem().current, LoginItem::Status::enabled);

    await(engine.lock());
    EXPECT_FALSE(welcome.shows(vaultKey));

    // This click turns the login item off again, so the final state shows that ending the welcome
    // keeps the user's choice.
    welcome.click("Open zelk at login");
    welcome.click("i pinky promise i got my keys somewhere safe.");
    welcome.press(Qt::Key_Return);
    EXPECT_FALSE(welcome.isOpen());
    EXPECT_EQ(platform.loginItem().current, LoginItem::Status::notRegistered);
}

TEST_F(RecoveryKey, TheWelcomeNamesWhatEachRowSetsUpAndEscapeClosesIt)
{
    await(showOnboarding());
    const Ui welcome(awaitWindow("onboarding"));
    // The accessible names carry the purpose of the row, so two buttons that both say "Set up" can
    // be told apart.
    EXPECT_TRUE(welcome.has("Set up: Install the browser extension") && welcome.has("Set up: Add zelk to Claude Code"));
    // A screen reader reads what the window is and what to do as it opens, and never the key itself.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(welcome.widget())->role(), QAccessible::Dialog);
    const QString opening = welcome.widget()->accessibleDescription();
    EXPECT_TRUE(opening.startsWith("zelk is ready. your agents can log in")) << opening.toStdString();
    EXPECT_TRUE(opening.contains("recovery key")) << opening.toStdString();
    EXPECT_FALSE(opening.contains(vaultKey));
    // Escape closes the welcome without the promise, unlike Return.
    welcome.press(Qt::Key_Escape);
    EXPECT_FALSE(welcome.isOpen());
}
