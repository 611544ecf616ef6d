/*
 * Carries out the entry actions that need a prompt, a consent or an alert around a call to the
 * engine. Each asks first where it has something to ask, and then makes the call. Failures of
 * turning bypass on and of deleting become an alert, while those of fetching a secret reach the
 * caller.
 */
#include "features/entry/EntryActions.h"

#include "engine/Engine.h"
#include "features/approvals/bypass/BypassConsentView.h"
#include "features/entry/Fields.h"
#include "kit/controls/Alert.h"
#include "shell/UIState.h"
#include "system/Auth.h"

namespace zelk::EntryActions {
namespace {

Task<> alertIfItFails(Task<> operation, QString message)
{
    // The alert is prepared before the try and shown after it, because C++ allows no co_await
    // inside a catch handler. Success returns from within the try and skips it.
    Alert alert{.message = std::move(message)};
    try {
        co_return co_await operation;
    } catch (const ZelkError& error) {
        alert.detail = error.message;
    }
    co_await showAlert(alert);
}

Task<> deleteAndLeave(QString id)
{
    co_await Engine::shared().deleteEntry(id);
    // The user may have gone to another page during the call, and is moved just when this entry's
    // page is still the one shown. A failed delete throws before this point.
    if (UIState& ui = UIState::shared(); ui.route() == Route(Route::entry, id)) {
        const Batch batch;
        ui.doneEditing();
        ui.route = Route::activity;
    }
}

}  // namespace

Task<std::optional<QString>> password(Entry entry)
{
    return secret(std::move(entry), Fields::password.key, Fields::password.words);
}

Task<std::optional<QString>> secret(Entry entry, QString field, QString words)
{
    if (!co_await Auth::evaluate("copy " + words + " for " + entry.name))
        co_return std::nullopt;
    // The engine is asked for the secret after the prompt has passed, so declining fetches
    // nothing.
    co_return co_await Engine::shared().secret(entry.id, field);
}

Task<> turnOnBypass(Entry entry)
{
    // The consent is handed on whole to the service, not just its "granted" flag.
    const QJsonObject consent = co_await consentBypass(BypassRequest::forEntry(entry));
    if (Json(consent).flag("granted", false))
        co_await alertIfItFails(Engine::shared().bypassOn(entry.id, consent), "Bypass didn't turn on");
}

Task<> turnOffBypass(QString id)
{
    try {
        co_await Engine::shared().bypassOff(id);
    } catch (const ZelkError&) {  // NOLINT(bugprone-empty-catch)
    }
}

Task<> confirmDelete(Entry entry)
{
    const AlertAnswer answer = co_await showAlert({
        .message = "Delete " + entry.name + "?",
        .detail =
            "agents lose access to it right away. it stays in Recently Deleted for 30 days, in case you want it back.",
        .buttons = {{.title = "Delete", .destructive = true}, {.title = "Cancel"}},
    });
    // "Delete" has to stay the first button, since its position is what is tested here.
    if (answer.isFirst())
        co_await alertIfItFails(deleteAndLeave(entry.id), entry.name + " wasn't deleted");
}

}  // namespace zelk::EntryActions
