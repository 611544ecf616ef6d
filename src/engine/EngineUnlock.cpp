// Which key the service is given, and when.
#include "engine/Engine.h"

#include "core/Environment.h"
#include "engine/Keychain.h"
#include "platform/Platform.h"

#include <QFileInfo>

namespace zelk {
namespace {

/// The key for a vault that is about to be made. It is stored before the service sees it.
Task<QString> keyForNewVault()
{
    // Not `read`: a keyring that could not be asked may hold a key, which the backups still need.
    if (const std::optional<QString> stored = co_await Keychain::lookUp())
        co_return *stored;
    const QString key = Keychain::newKey();
    co_await Keychain::write(key);
    co_return key;
}

}  // namespace

Task<> Engine::unlockAtLaunch()
{
    // The service may restart while a slow keyring is asked. Two first runs at once would store two keys.
    if (std::exchange(m_findingKey, true))
        co_return;
    const bool create = !QFileInfo::exists(Environment::supportDir() + "/vault.kdbx");
    std::optional<QString> key;
    EngineState withoutKey(
        EngineState::needsKey, "the vault exists but its key isn't in your keychain. enter your recovery key.");
    try {
        if (create)
            key = co_await keyForNewVault();
        else
            key = co_await Keychain::read();
    } catch (const ZelkError& error) {
        withoutKey = {EngineState::failed, "couldn't save the vault key to your keychain: " + error.message};
    }
    m_findingKey = false;

    if (!m_link)
        co_return;
    if (key)
        co_await open(*key, create);
    else
        state = withoutKey;
}

Task<bool> Engine::open(QString key, bool create)
{
    bool created = false;
    try {
        const Json result = (co_await call("unlock", {{"password", key}, {"create", create}})).toObject();
        created = result.flag("created", false);
    } catch (const ZelkError& error) {
        if (error.code == u"unlock_failed")
            state = {EngineState::needsKey, "that key doesn't open the vault."};
        else
            state = {EngineState::failed, error.message};
        co_return false;
    }

    if (created)
        firstRun = true;
    m_restarts = 0;
    state = EngineState::ready;
    co_await refresh();
    co_await loadActivity();
    co_await loadRemote();
    if (created || Environment::value("ZELK_SHOW_ONBOARDING"))
        handlers.showOnboarding();
    co_return true;
}

Task<> Engine::unlockWithRecoveryKey(QString typed)
{
    const QString key = Keychain::normalized(typed);
    if (!co_await open(key, false))
        co_return;
    try {
        co_await Keychain::write(key);
    } catch (const ZelkError&) {  // NOLINT(bugprone-empty-catch)
        // The vault stays open, and the next launch asks for the key again.
    }
}

Task<bool> Engine::unlock(QString reason)
{
    if (state.peek() != EngineState::locked)
        co_return state.peek() == EngineState::ready;
    if (!co_await handlers.approve(reason))
        co_return false;
    // Meanwhile another prompt may have unlocked it, or the service may have gone.
    const std::optional<QString> key = co_await Keychain::read();
    if (key && state.peek() == EngineState::locked)
        co_await open(*key, false);
    co_return state.peek() == EngineState::ready;
}

Task<> Engine::lock()
{
    if (state.peek() != EngineState::ready)
        co_return;
    co_await callQuietly("lock");
    ++m_locks;
    // What was selected on a page, a secret among it, is no longer pasted with a middle click.
    Platform::shared().pasteboard().clearSelection();
    const Batch batch;
    state = EngineState::locked;
    entries = QList<Entry>();
    codes = QHash<QString, Code>();
    trash = QList<Trashed>();
}

}  // namespace zelk
