/*
 * Shows the first-run window with the recovery key, two things to set up next, and the login
 * choice. The key is read from the keychain first and handed to the view, which covers it while
 * the engine is locked. One Choices object is shared by the controls, and its login choice takes
 * effect when the user leaves through Done or one of the "Set up" buttons.
 */
#include "features/settings/onboarding/OnboardingView.h"

#include "engine/Engine.h"
#include "engine/Keychain.h"
#include "features/settings/vault/KeyCard.h"
#include "kit/Kit.h"
#include "kit/icons/Picture.h"
#include "kit/icons/ZelkMark.h"
#include "shell/SettingsOpener.h"
#include "shell/Windows.h"
#include "system/Setup.h"

namespace zelk {
namespace {

// The window is shown and closed by this one name, so all the calls must use it.
constexpr auto identifier = "onboarding";

// Holds what is ticked until apply() is called; ticking the login box alone changes nothing on the
// system.
struct Choices {
    Property<bool> atLogin = true;
    Property<bool> promised;

    /// A failure is not shown here; the General tab shows the login item's real state.
    void apply() const { Setup::setLaunchAtLogin(atLogin()); }
};

// Both the header and the question that a listener hears are made from these two texts.
constexpr auto ready = "zelk is ready";
constexpr auto promise = "your agents can log in and get 2FA codes without ever seeing a password.";

View header()
{
    return hstack({.spacing = 14}, imageView(ZelkMark::applicationIcon().pixmap(240).toImage(), 60),
        vstack({.spacing = 3}, text(ready).font(Font{22}.bold()), text(promise).ink(Ink::secondary)));
}

View heading(const QString& title)
{
    return text(title).font(Font::callout.semibold()).ink(Ink::secondary);
}

View recoveryKey(const QString& key)
{
    // Checked live, so locking zelk while the window is open swaps the key card for the
    // placeholder, and unlocking brings it back.
    const auto locked = [] { return Engine::shared().state() == EngineState::locked; };
    const auto hidden = [] {
        return Card(label("hidden while zelk is locked", "lock.fill").ink(Ink::secondary).padding(16, 36));
    };
    return vstack({.spacing = 8}, heading("Your recovery key"), when(locked, hidden, [key] { return KeyCard(key); }),
        text("it's in your keychain already. keep a copy somewhere safe too: it opens your vault in any KeePass app "
             "and gets it back on a new Mac.")
            .font(Font::caption)
            .ink(Ink::secondary));
}

View next(const std::shared_ptr<Choices>& choices, const QString& title, const Value<bool>& done, const QString& tab)
{
    // The login choice is applied first, so that a user who goes on to the settings and never
    // presses Done still gets it.
    const auto setUp = [=] {
        choices->apply();
        SettingsOpener::open(tab);
    };
    // The symbol, its colour and the button all read `done`, so a step finished elsewhere is
    // ticked here and loses its button.
    return hstack({.spacing = 10, .margins = {14, 9}}, symbol([=] {
        return QString(done() ? "checkmark.circle.fill" : "circle");
    }).ink([=] { return done() ? Tint::green : Ink::tertiary; }),
        text(title).minHeight(24), spacer(),
        SoftButton("Set up").accessibleName("Set up: " + title).onClick(setUp).font(Font::callout).visible([=] {
            return !done();
        }));
}

View OnboardingView(const QString& key)
{
    const auto choices = std::make_shared<Choices>();
    // Done can be pressed only once the promise is ticked, so this path always has the user's word
    // about the key.
    const auto finish = [=] {
        choices->apply();
        Windows::shared().close(identifier);
    };
    // Escape asks to close the window and does not run `finish`, so it does not apply the login
    // choice.
    return vstack({.spacing = 20, .margins = {26, 2, 26, 26}}, header(), recoveryKey(key),
        vstack({.spacing = 8}, heading("Next"),
            Card(next(
                     choices, "Install the browser extension", [] { return !Engine::shared().browsers().isEmpty(); },
                     "browser"),
                next(choices, "Add zelk to Claude Code", Setup::claudePluginInstalled(), "agents"))),
        vstack({.spacing = 6}, checkBox("Open zelk at login", choices->atLogin),
            checkBox("i pinky promise i got my keys somewhere safe.", choices->promised)),
        hstack(spacer(), PrimaryButton("Done").isDefault().enabled(choices->promised).onClick(finish)))
        .onShortcut(Qt::Key_Escape, [] { Windows::shared().requestClose(identifier); });
}

}  // namespace

Task<> showOnboarding()
{
    // The window opens even when the keychain gives no key; a question mark then takes its place.
    const QString key = (co_await Keychain::read()).value_or("?");
    Windows::shared().show({.id = identifier, .title = "Welcome to zelk"}, [&] {
        // A listener hears what the window is and what is left to do as it opens, not only the first button.
        return WindowContent{.width = 460,
            .body = OnboardingView(key),
            .question = QString(ready) + ". " + promise
                + " copy or save your recovery key below and keep it somewhere safe, then tick the promise and "
                  "press Done."};
    });
}

}  // namespace zelk
