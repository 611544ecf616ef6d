/*
 * Builds the Vault tab's form out of its sections. The recovery section swaps between a row with a
 * button and the key's card, driven by one shared optional: `reveal` fills it after the user has
 * authenticated, and the Hide button or a change of the engine's phase empties it. The auto-lock
 * section fits its choices and its note to what the session can report.
 */
#include "features/settings/vault/VaultSettings.h"

#include "core/Environment.h"
#include "engine/Engine.h"
#include "engine/Keychain.h"
#include "features/settings/vault/KeyCard.h"
#include "features/vault/trash/BackupsSection.h"
#include "kit/Kit.h"
#include "platform/Platform.h"
#include "system/Auth.h"
#include "system/Prefs.h"

namespace zelk {
namespace {

using ShownKey = std::shared_ptr<Property<std::optional<QString>>>;

// Owns a share of the property, which therefore outlives the section if the prompt is still up.
// The keychain is read only after the prompt succeeds; a refusal leaves the row as it was.
Task<> reveal(ShownKey key)
{
    if (co_await Auth::evaluate("show your vault’s recovery key"))
        *key = co_await Keychain::read();
}

View fileSection()
{
    const auto showFile = [] { Platform::shared().workspace().reveal(Environment::supportDir() + "/vault.kdbx"); };
    return formSection({},
        formRow("File", group(text("vault.kdbx").ink(Ink::secondary), SoftButton("Show in Finder").onClick(showFile))),
        formRow("Format", text("KeePass (KDBX 4)").ink(Ink::secondary)),
        formRow("Key", text("in your login keychain").ink(Ink::secondary)));
}

View recoverySection()
{
    const auto key = std::make_shared<Property<std::optional<QString>>>();
    const auto hide = [=] { *key = std::nullopt; };
    const auto card = [=](const std::optional<QString>& shown) {
        if (shown)
            return KeyCard(*shown, hide);
        return formSection({},
            formRow("Recovery key", "needs Touch ID",
                SoftButton("Show…").accessibleName("Show the recovery key…").onClick([=] { reveal(key); })));
    };
    // `(*key)()` goes through the shared pointer and then reads the property, so the card or the
    // row is chosen again when the key comes or goes.
    View section = vstack({.spacing = 7}, switchOn([=] { return (*key)(); }, card),
        formFooter(text("it opens the vault in KeePassXC, Strongbox or KeePassium, and gets it back on a new Mac or "
                        "if your keychain is lost. keep a copy somewhere safe.")));
    // Any change of phase, such as a lock, takes a shown key off the page, whichever phase comes
    // next.
    onChange(section, [] { return Engine::shared().state().phase; }, [=](EngineState::Phase) { hide(); });
    return section;
}

bool reportsTimeAway()
{
    return Platform::shared().session().reportsIdleTime();
}

QString autoLockNote()
{
    // "never" is the stored value of the first rule in `autoLockSection`; the two must stay equal.
    QString note = Prefs::shared().autoLock() == u"never"
        ? "optional. zelk stays unlocked while it runs."
        : "away: no keys or clicks on the Mac and no agent using zelk. while it's locked, an agent that needs zelk "
          "makes it ask you for Touch ID; your phone can't unlock it, so remote approvals wait until you're back.";
    if (!reportsTimeAway())
        note += " this desktop doesn't report time away, so zelk can't lock after minutes away.";
    return note;
}

View autoLockSection()
{
    // The first string of each pair is the value kept in the preferences, the second its label.
    // The rules that need no idle time must stay in front, since the list is cut by position.
    const QList<Choice<QString>> rules{
        {"never", "Never"},
        {"sleep", "When the Mac sleeps or locks"},
        {"5", "After 5 minutes away"},
        {"15", "After 15 minutes away"},
        {"60", "After 1 hour away"},
    };
    // Where the desktop doesn't tell how long the user has been away, a rule of time away would never act.
    const auto choices = [=](bool timed) {
        // Without idle time, `mid(0, 2)` leaves just "never" and "sleep".
        return picker(timed ? rules : rules.mid(0, 2), Prefs::shared().autoLock).accessibleName("Lock zelk");
    };
    // The footer gets the function, not its result, so the note can follow the chosen rule.
    return formSection({.footer = text(autoLockNote)}, formRow("Lock zelk", switchOn(reportsTimeAway, choices)));
}

}  // namespace

View VaultSettings()
{
    return groupedForm(fileSection(), recoverySection(), autoLockSection(), BackupsSection());
}

}  // namespace zelk
