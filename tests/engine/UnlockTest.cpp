/*
 * Follows the vault key between the keyring, the engine and the service as a vault is created,
 * unlocked, recovered and locked. The fixture scripts the service's unlock so that creating a
 * vault makes the file and adopts the key sent, and later unlocks succeed with that key alone. The
 * tests then compare the keyring's content and counters with the requests the service received.
 * Whether a vault file exists beforehand decides if a launch may create one.
 */
#include "engine/Keychain.h"
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Unlock : WorldTest {
    Unlock()
    {
        engine.handlers.showOnboarding = [this] { ++welcomes; };
        service.on("unlock", [this](const Json& args) -> QJsonValue {
            if (args.flag("create", false)) {
                makeVaultFile();
                rightKey = args.text("password", {});
            }
            // Creating has just set rightKey to the key sent, so it always passes here. Without a
            // creation rightKey is still vaultKey.
            if (args.text("password") != rightKey)
                throw ZelkError("unlock_failed", "wrong key");
            return QJsonObject{{"created", args.value("create")}};
        });
    }

    void makeVaultFile() { sandbox.write("Library/Application Support/zelk/vault.kdbx", "vault"); }

    FakeKeyring& keyring = platform.keyring();
    QString rightKey = vaultKey;
    int welcomes = 0;
};

}  // namespace

TEST_F(Unlock, TheFirstRunStoresANewKeyAndWelcomesOnce)
{
    keyring.secret.reset();
    launch();
    // Five groups of five, without I, O, 0 and 1, which are easily mistaken for one another when a
    // key is copied by hand.
    EXPECT_THAT(rightKey.toStdString(), testing::MatchesRegex("[A-HJ-NP-Z2-9]{5}(-[A-HJ-NP-Z2-9]{5}){4}"));
    EXPECT_NE(Keychain::newKey(), rightKey);
    EXPECT_EQ(keyring.secret, rightKey.toUtf8());
    EXPECT_THAT(service.ops(), ElementsAre("unlock", "entries", "codes", "trash", "log", "remote_status"));
    EXPECT_TRUE(engine.firstRun());

    await(engine.lock());
    EXPECT_TRUE(await(engine.unlock("unlock itself")));
    EXPECT_EQ(welcomes, 1);

    // With this variable present, unlocking a vault that already exists shows the welcome as well,
    // so the count goes from 1 to 2.
    sandbox.setEnv("ZELK_SHOW_ONBOARDING", "");
    await(engine.lock());
    await(engine.unlock("unlock itself"));
    EXPECT_EQ(welcomes, 2);
}

TEST_F(Unlock, NoVaultIsMadeWithAKeyThatIsNotKept)
{
    // A failed read is not the same as having no key. Writing a new one could replace a key that
    // is merely out of reach, so the stored secret has to stay as it was.
    keyring.readError = "the keyring is locked";
    launch();
    EXPECT_EQ(engine.state(),
        EngineState(EngineState::failed, "couldn't save the vault key to your keychain: the keyring is locked"));
    EXPECT_EQ(keyring.secret, vaultKey);

    keyring.readError.reset();
    keyring.secret.reset();
    keyring.writeError = "no room";
    engine.retry();
    service.settle();
    EXPECT_EQ(
        engine.state(), EngineState(EngineState::failed, "couldn't save the vault key to your keychain: no room"));
    // The key has to be stored before the vault is created with it, so after either failure the
    // service has been sent nothing.
    EXPECT_TRUE(service.calls.isEmpty());
}

TEST_F(Unlock, ARestartWhileTheKeyringIsSlowMakesOneKey)
{
    keyring.secret.reset();
    // The first process dies while the keyring is still being read, and its successor needs the
    // key too. Were each to make its own, the stored key might not be the one the vault was
    // created with.
    keyring.gate.hold();
    launch();
    killService();
    clock.advance(1s);
    keyring.gate.release();
    ASSERT_TRUE(eventually([&] { return engine.state() == EngineState::ready; }));
    EXPECT_EQ(keyring.writes, 1);
    EXPECT_EQ(keyring.secret, rightKey.toUtf8());
}

TEST_F(Unlock, TheRecoveryKeyIsTidiedAndKeptOnlyWhenItOpensTheVault)
{
    makeVaultFile();
    // These bytes are not UTF-8 and so are no usable key. As the vault exists, the engine asks for
    // the recovery key instead of making a new one.
    keyring.secret = "\xff\xfe";
    launch();
    EXPECT_EQ(engine.state(),
        EngineState(
            EngineState::needsKey, "the vault exists but its key isn't in your keychain. enter your recovery key."));
    EXPECT_FALSE(await(engine.unlock("unlock itself")));

    // This doesn't have the form of a generated key, so just the space and the line break around
    // it go; its case and inner spaces are sent as typed.
    await(engine.unlockWithRecoveryKey(" not the Key\n"));
    EXPECT_THAT(service.argsOf("unlock"), ElementsAre(R"({"password": "not the Key", "create": false})"_json));
    EXPECT_EQ(engine.state(), EngineState(EngineState::needsKey, "that key doesn't open the vault."));
    EXPECT_EQ(keyring.writes, 0);

    // These are the 25 characters of a generated key, in lower case and with a space, an
    // underscore or nothing between the groups. They are brought into the form of vaultKey, which
    // is also what gets stored.
    await(engine.unlockWithRecoveryKey("abcde fghjk lmnpqrstuv_wxyz2"));
    EXPECT_EQ(engine.state().phase, EngineState::ready);
    EXPECT_EQ(keyring.secret, vaultKey);
    EXPECT_EQ(welcomes, 0);
}

TEST_F(Unlock, ALockedVaultOpensOnlyBehindThePrompt)
{
    makeVaultFile();
    openVault();
    EXPECT_TRUE(await(engine.unlock("not asked")));
    platform.pasteboard().selection = "a selected password";
    // Even when the service refuses to lock, the selection is cleared and the engine counts as
    // locked.
    service.fail("lock", "refused");
    await(engine.lock());
    EXPECT_EQ(platform.pasteboard().selection, std::nullopt);
    await(engine.lock());

    platform.authenticator().answer = Prompt::Outcome::cancelled;
    EXPECT_FALSE(await(engine.unlock("first")));
    // A single "lock" shows that locking again sent nothing, and that the cancelled prompt led to
    // no unlock request.
    EXPECT_THAT(service.ops(), ElementsAre("lock"));
    platform.authenticator().answer = Prompt::Outcome::accepted;
    EXPECT_TRUE(await(engine.unlock("second")));
    // The reason "not asked" is missing because the vault was open then, which unlock answers with
    // true without a prompt.
    EXPECT_THAT(platform.authenticator().reasons(), ElementsAre("first", "second"));
}

TEST_F(Unlock, ADevelopmentRunLeavesTheKeyringAloneAndGivesTheKeyOnlyInTheUnlock)
{
    sandbox.setEnv("ZELK_HOME", sandbox.path("dev"));
    sandbox.setEnv("ZELK_DEV_KEY", "dev key");
    launch();
    // Even a direct write has to leave the keyring alone in such a run; the counters below include
    // it.
    await(Keychain::write("other"));
    EXPECT_EQ(rightKey, "dev key");
    EXPECT_EQ(keyring.reads + keyring.writes, 0);

    // The service is handed the key in the request alone.
    const QStringList variables = service.processEnvironment();
    EXPECT_THAT(variables, testing::Contains("ZELK_HOME=" + sandbox.path("dev")));
    EXPECT_THAT(variables.filter("ZELK_DEV_KEY"), testing::IsEmpty());
}
