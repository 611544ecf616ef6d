/*
 * Types a text into the front window, one character at a time, and returns the name of the
 * application that received it. Calls take turns through `m_turns`. Permission, the front
 * application and the text are checked in that order before the first key, and each refusal is
 * thrown as a `ZelkError`.
 */
#include "system/Typer.h"

#include "core/Clock.h"
#include "core/Strings.h"
#include "core/ZelkError.h"
#include "platform/Platform.h"

namespace zelk {

Task<QString> Typer::type(QString text, QStringList allowedApps, bool anyApp)
{
    Keyboard& keyboard = Platform::shared().keyboard();
    if (text.isEmpty())
        throw ZelkError("no_value", "nothing to type");

    // One at a time, also while the desktop asks the user.
    const Turns::Turn turn(shared().m_turns);
    co_await turn.reached();
    if (!co_await keyboard.permit()) {
        const QString refusal = keyboard.refusal();
        throw ZelkError("permission",
            !refusal.isEmpty() ? refusal
                               : "zelk needs Accessibility permission to type. the user has to allow zelk in "
                                 "System Settings > Privacy & Security > Accessibility, then try again");
    }

    // Looked up after the waits for the turn and the permission, during which another window may
    // have come to the front.
    const std::optional<FrontWindow> front = co_await keyboard.front();
    if (!front) {
        const QString why = keyboard.frontUnknown();
        throw ZelkError("no_app", "can't tell which app is in front" + (why.isEmpty() ? QString() : ": " + why));
    }
    const Application& app = front->application;
    // Keys could answer our own prompts and dialogs, which are the user's to answer.
    if (equalIgnoringCase(app.id, QString(applicationId)))
        throw ZelkError("wrong_app", "the app in front is zelk, which doesn't type into its own windows");
    if (!anyApp && !allowedApps.contains(app.id, Qt::CaseInsensitive))
        throw ZelkError(
            "wrong_app", "the app in front is " + app.name + " (" + app.id + "), which isn't one of this entry's apps");

    // Asked for the whole text at once, so a refusal here leaves nothing half typed.
    if (const QString lack = keyboard.cannotType(text); !lack.isEmpty())
        throw ZelkError("permission", lack);

    // The window found above goes along with each key. If another comes forward after three of ten
    // characters, typing stops and those three stay.
    for (const QString& character : characters(text)) {
        if (!co_await keyboard.type(character, front->window))
            throw ZelkError("wrong_app", "another window came in front of " + app.name + ", so zelk stopped typing");
        co_await Clock::sleep(8ms);
    }
    co_return app.name;
}

}  // namespace zelk
