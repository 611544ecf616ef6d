/*
 * Checks the keyring against a real daemon that is started, ended, frozen and locked along the
 * way. Reads and writes are tasks, and codeOf turns a failed one into its error code. That keeps
 * two cases apart: a missing item reads as nullopt, while a keyring that cannot answer is an
 * error.
 */
#include "core/ZelkError.h"
#include "desktop/fixture/Desktop.h"
#include "platform/linux/SecretKeyring.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <csignal>

namespace zelk {
namespace {

const Keyring::Item item{"zelk", "vault-key", "zelk vault key", "opens the vault"};

template <typename T>
QString codeOf(Task<T> task)
{
    try {
        await(std::move(task));
        return "no error";
    } catch (const ZelkError& error) {
        // An error without a message yields a text that equals no expected code, so it fails the
        // test too.
        return error.message.isEmpty() ? "no message" : error.code;
    }
}

DESKTOP_TEST(Keyring, KeepsOneItemAcrossRestarts)
{
    SecretKeyring keyring;
    EXPECT_EQ(codeOf(keyring.read(item)), "keychain");
    EXPECT_EQ(codeOf(keyring.write(item, "lost")), "keychain");

    Program& daemon = desktop.startKeyring();
    EXPECT_EQ(await(keyring.read(item)), std::nullopt);
    await(keyring.write(item, "first"));
    await(keyring.write(item, "second"));
    // The search lists every match, so a single label shows that the second write replaced the
    // first item.
    const QString listing = desktop.run("secret-tool", {"search", "--all", "service", "zelk", "account", "vault-key"});
    EXPECT_EQ(listing.count("label = zelk vault key"), 1) << listing.toStdString();
    EXPECT_TRUE(listing.contains("secret = second"));

    daemon.sendSignal(SIGTERM);
    daemon.exitCode();
    desktop.startKeyring();
    // The same SecretKeyring object asks again, so it has to find the new daemon after the old one
    // has gone.
    EXPECT_EQ(await(keyring.read(item)), QByteArray("second"));
}

DESKTOP_TEST(Keyring, AStalledOrLockedOneIsNotTakenForEmpty)
{
    SecretKeyring keyring;
    Program& daemon = desktop.startKeyring();
    await(keyring.write(item, "key"));

    // A stopped process keeps its connection and its name on the bus. The call therefore stays
    // unanswered, and the read must remain pending until the daemon goes on.
    daemon.sendSignal(SIGSTOP);
    Task<std::optional<QByteArray>> reading = keyring.read(item);
    flushEvents();
    EXPECT_FALSE(reading.isReady());
    daemon.sendSignal(SIGCONT);
    EXPECT_EQ(await(std::move(reading)), QByteArray("key"));

    // Nothing here can show the keyring's prompt, which comes to the same as dismissing it.
    desktop.run("dbus-send",
        {"--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
            "org.freedesktop.Secret.Service.Lock", "array:objpath:/org/freedesktop/secrets/collection/login"});
    EXPECT_EQ(codeOf(keyring.read(item)), "keychain");
    EXPECT_EQ(codeOf(keyring.write(item, "other")), "keychain");
}

}  // namespace
}  // namespace zelk
