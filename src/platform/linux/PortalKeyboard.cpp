/*
 * Types into another app's window through the remote desktop portal, and tells which app the
 * window in front belongs to. `permit` opens a session, and its handle in `m_session` is the
 * permission: `type` refuses without it, and it is cleared when the desktop closes the session or
 * `endSession` runs. Before each character `type` asks `front` again, so typing stops once another
 * window is in front. Failures leave a sentence for the user in `m_refusal` or `m_frontUnknown`.
 * `permit`, `front` and `type` hold a QPointer to `this`, since the object may be gone when a wait
 * ends.
 */
#include "platform/linux/PortalKeyboard.h"

#include "core/Strings.h"
#include "platform/Platform.h"
#include "platform/linux/ActiveWindow.h"
#include "platform/linux/Bus.h"
#include "platform/linux/Keysyms.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QUuid>

#include <unistd.h>

namespace zelk {
namespace {

constexpr uint keyboardDevice = 1;
constexpr Duration focusComesBackWithin = 2s;
// The values go over the bus as they are: 0 for released, 1 for pressed.
enum KeyState : uint { released, pressed };

const QString noPortal = "zelk can't type here: this Wayland desktop has no remote desktop portal with a keyboard, "
                         "which is the only way that an app may type into another app's window, and no setting "
                         "changes that. the user can copy the value and paste it instead";

/// The program that the process runs, as the system knows it: what a process tells of itself, such as its name on the
/// accessibility bus or its command line, it can make up.
QString programOf(qint64 process)
{
    // Empty when the link can't be followed, as when the process has ended or its program file was
    // deleted; `front` has a message of its own for that.
    return QFileInfo(QString("/proc/%1/exe").arg(process)).canonicalFilePath();
}

QString accessibilityOff()
{
    const bool kde = qgetenv("XDG_CURRENT_DESKTOP").split(':').contains("KDE");
    const QString where = kde ? "in System Settings > Accessibility > Screen Reader, with \"Screen reader enabled\""
                              : "with the command gsettings set org.gnome.desktop.interface toolkit-accessibility true";
    return "most apps tell which of their windows is active only while the desktop's accessibility support is on, and "
           "it's off. the user can turn it on "
        + where + ", then start the app again and try again";
}

/// A session that the remote desktop portal opened, at its handle.
BusObject sessionAt(const QString& handle)
{
    BusObject session = portal("Session");
    // `portal` gives an object at the portal's own path, whereas a session lives at the handle
    // that the portal returned.
    session.path = handle;
    return session;
}

Task<bool> hasKeyboard()
{
    BusObject properties = portal("RemoteDesktop");
    // A property is read through the standard properties interface of the same object, with the
    // portal's interface named as an argument.
    properties.interface = "org.freedesktop.DBus.Properties";
    const BusReply types = co_await properties.call(
        "Get", {QString("org.freedesktop.portal.RemoteDesktop"), QString("AvailableDeviceTypes")});
    // The property is a set of bits, so other devices may be set beside the keyboard: 3 & 1 is 1,
    // but 2 & 1 is 0. A failed call counts as no keyboard.
    co_return types && (qdbus_cast<QDBusVariant>(types->value(0)).variant().toUInt() & keyboardDevice);
}

}  // namespace

PortalKeyboard::PortalKeyboard(DesktopEntries& entries)
    : m_entries(entries)
{
}

PortalKeyboard::~PortalKeyboard()
{
    endSession();
}

Task<bool> PortalKeyboard::permit()
{
    // A session that is still open is reused, so the user isn't asked again.
    if (!m_session.isEmpty())
        co_return true;
    const QPointer<PortalKeyboard> alive(this);
    // The order matters: `alive` is tested after the wait, during which the object may have been
    // destroyed.
    if (!co_await startSession() || !alive)
        co_return false;
    // Where the desktop asked the user, its question had the focus, and the app that was in front takes it back only
    // a moment after the answer: on a busy desktop, after the portal has already said yes.
    co_await ActiveWindow::awaitOne(focusComesBackWithin);
    co_return bool(alive);
}

// The portal wants these steps in order: create the session, select the devices, start. Response 0
// means success, and a later step is skipped when an earlier one fails.
Task<bool> PortalKeyboard::startSession()
{
    m_refusal.clear();
    if (!co_await hasKeyboard()) {
        m_refusal = noPortal;
        co_return false;
    }
    const BusObject remote = portal("RemoteDesktop");
    const QString token = "zelk" + QUuid::createUuid().toString(QUuid::Id128);
    const auto created = co_await askPortal(remote, "CreateSession", {}, {{"session_handle_token", token}});
    const QString session =
        created && created->response == 0 ? created->results.value("session_handle").toString() : QString();
    if (session.isEmpty()) {
        m_refusal = "zelk can't type here: the desktop's remote desktop portal didn't open a session for it. the user "
                    "can copy the value and paste it instead";
        co_return false;
    }
    // Whatever ends the session, the desktop's own stop button among them, ends the permission with it.
    m_listening = std::make_unique<QObject>();
    // The listener belongs to `m_listening`, so replacing or resetting that object ends it. The
    // comparison keeps a late signal of an old session from clearing a newer one.
    sessionAt(session).listen(m_listening.get(), "Closed", [this, session](const QVariantList&) {
        if (m_session == session)
            m_session.clear();
    });
    const QDBusObjectPath handle(session);
    const auto selected =
        co_await askPortal(remote, "SelectDevices", {QVariant::fromValue(handle)}, {{"types", keyboardDevice}});
    const auto started = selected && selected->response == 0
        ? co_await askPortal(remote, "Start", {QVariant::fromValue(handle), QString()}, {})
        : std::nullopt;
    // A successful start isn't enough: the devices that were granted must include the keyboard.
    if (started && started->response == 0 && (started->results.value("devices").toUInt() & keyboardDevice)) {
        m_session = session;
        co_return true;
    }
    // The session exists on the portal's side even though it was refused, so it has to be closed
    // here; `m_session` was not set, and `endSession` would skip it.
    sessionAt(session).call("Close");
    m_listening.reset();
    // Response 1 means that the user cancelled, which can go differently next time; other failures
    // get the general message.
    m_refusal = started && started->response == 1
        ? "the user didn't allow zelk to type when the desktop asked. the user can allow it the next time, or copy "
          "the value and paste it instead"
        : "zelk can't type here: the desktop's remote desktop portal didn't let it use the keyboard. the user can "
          "copy the value and paste it instead";
    co_return false;
}

void PortalKeyboard::endSession()
{
    if (m_session.isEmpty())
        return;
    // `m_session` is emptied before the call, so `permitted` is false at once, without waiting for
    // the portal.
    sessionAt(std::exchange(m_session, {})).call("Close");
    m_listening.reset();
}

Task<std::optional<FrontWindow>> PortalKeyboard::front()
{
    const QPointer<PortalKeyboard> alive(this);
    const std::optional<ActiveWindow::Found> found = co_await ActiveWindow::find();
    if (!alive)
        co_return std::nullopt;
    m_frontUnknown.clear();
    if (!found) {
        // With accessibility on, `m_frontUnknown` stays empty: no window was found, and there is
        // no setting to suggest.
        const bool on = co_await ActiveWindow::accessibilityIsOn();
        if (alive && !on)
            m_frontUnknown = accessibilityOff();
        co_return std::nullopt;
    }
    if (found->process == getpid())  // whichever desktop entry claims our program
        co_return FrontWindow{found->id, {applicationId, applicationId}};
    const QString program = programOf(found->process);
    if (const auto owner = m_entries.starting(program))
        co_return FrontWindow{found->id, *owner};
    m_frontUnknown = program.isEmpty()
        ? "zelk can't see which program the window in front belongs to"
        : "the window in front belongs to " + program + ", which no installed app's desktop entry starts";
    co_return std::nullopt;
}

// The portal's keys go through the compositor's layout, which drops a symbol that no key of it gives.
QString PortalKeyboard::cannotType(const QString& text)
{
    // Opened once and kept for later calls.
    if (!m_keymap)
        m_keymap = std::make_unique<WaylandKeymap>(qEnvironmentVariable("WAYLAND_DISPLAY"));
    // An empty result means no objection, so with an unknown layout the text is let through.
    if (!m_keymap->known())
        return {};
    for (const QString& character : characters(text)) {
        // A character can take several symbols, and one that the layout lacks is enough to refuse
        // the whole text.
        for (const xkb_keysym_t symbol : keysymsOf(character)) {
            if (!m_keymap->has(symbol))
                return "zelk can't type this value here: it holds a character that no key of the keyboard layout "
                       "gives, and this Wayland desktop types only what the layout has. the user can copy the value "
                       "and paste it instead";
        }
    }
    return {};
}

Task<bool> PortalKeyboard::type(QString character, quint64 window)
{
    const QPointer<PortalKeyboard> alive(this);
    const std::optional<FrontWindow> now = co_await front();
    // `window` is the id that the caller expects in front; a closed session or a different window
    // stops the typing before a key is sent.
    if (!alive || m_session.isEmpty() || !now || now->window != window)
        co_return false;
    const BusObject remote = portal("RemoteDesktop");
    const QDBusObjectPath session(m_session);
    // From here on only locals are used, so the loop doesn't depend on the object still being
    // there. Two symbols make four calls: press and release of the first, then of the second.
    for (const xkb_keysym_t symbol : keysymsOf(character)) {
        for (const KeyState state : {pressed, released}) {
            if (!co_await remote.call(
                    "NotifyKeyboardKeysym", {QVariant::fromValue(session), QVariantMap(), int(symbol), uint(state)}))
                co_return false;
        }
    }
    co_return true;
}

}  // namespace zelk
