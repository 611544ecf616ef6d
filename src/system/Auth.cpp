/*
 * Asks the device's owner for approval through the platform's authenticator. The `approve` calls
 * take turns in a queue, where `cancel` can find them by their ask, while `evaluate` and `confirm`
 * show their prompt at once. Every prompt goes through `show`, which notes it in `m_shown` so that
 * `withdrawAll` can reach it.
 */
#include "system/Auth.h"

#include "core/Environment.h"
#include "platform/Platform.h"

namespace zelk {
namespace {

Authenticator& authenticator()
{
    return Platform::shared().authenticator();
}

Auth::Answer answerFor(Prompt::Outcome outcome)
{
    if (outcome == Prompt::Outcome::accepted)
        return Auth::Answer::yes;
    return outcome == Prompt::Outcome::unanswered ? Auth::Answer::unanswered : Auth::Answer::declined;
}

}  // namespace

// An unanswered prompt gives only `approved` false; `declined` is added just for a refusal.
QJsonObject Auth::reply(Answer answer)
{
    if (answer == Answer::declined)
        return {{"approved", false}, {"declined", true}};
    return {{"approved", answer == Answer::yes}};
}

Task<bool> Auth::approve(QString reason)
{
    co_return co_await approve(std::move(reason), std::nullopt) == Answer::yes;
}

Task<Auth::Answer> Auth::approve(QString reason, std::optional<QString> ask)
{
    Auth& auth = shared();
    // Queued before the wait, so that `cancel` can mark an approval whose turn has not come.
    const auto queued = auth.m_queue.insert(auth.m_queue.end(), {.ask = std::move(ask)});
    const Turns::Turn turn(auth.m_turns);
    co_await turn.reached();

    Answer answer = Answer::unanswered;
    // One withdrawn while it waited shows no prompt and stays unanswered.
    if (!queued->withdrawn) {
        queued->prompt = show(Prompt::Policy::deviceOwner, reason);
        answer = answerFor(co_await queued->prompt->outcome());
    }
    auth.m_queue.erase(queued);
    co_return answer;
}

void Auth::cancel(const QString& ask)
{
    std::shared_ptr<Prompt> onScreen;
    for (Queued& queued : shared().m_queue) {
        // An approval without an ask equals no string, so it is never cancelled here.
        if (queued.ask == ask) {
            queued.withdrawn = true;
            if (queued.prompt)
                onScreen = queued.prompt;
        }
    }
    if (onScreen)
        onScreen->withdraw();  // this moves the queue on, so not while walking it
}

Task<bool> Auth::evaluate(QString reason)
{
    return accepted(Prompt::Policy::deviceOwner, std::move(reason));
}

Task<std::optional<QString>> Auth::confirm(QString reason)
{
    // Chosen once, so that the method returned is the one the prompt was shown for.
    const bool byFinger = authenticator().canEvaluate(Prompt::Policy::biometrics);
    if (!co_await accepted(byFinger ? Prompt::Policy::biometrics : Prompt::Policy::deviceOwner, reason))
        co_return std::nullopt;
    co_return QString(byFinger ? "touch_id" : "password");
}

bool Auth::hasTouchID()
{
    if (Environment::devHome() && Environment::value("ZELK_NO_TOUCH_ID") == "1")
        return false;
    return authenticator().canEvaluate(Prompt::Policy::biometrics);
}

void Auth::withdrawAll()
{
    Auth& auth = shared();
    // All are marked before any prompt is withdrawn, so that the next in the queue doesn't show
    // its own when its turn comes.
    for (Queued& queued : auth.m_queue)
        queued.withdrawn = true;
    // Takes one at a time and looks at the list afresh, since withdrawing can resume code that
    // changes it.
    while (!auth.m_shown.isEmpty()) {
        if (const std::shared_ptr<Prompt> prompt = auth.m_shown.takeLast().lock())
            prompt->withdraw();
    }
}

std::shared_ptr<Prompt> Auth::show(Prompt::Policy policy, const QString& reason)
{
    const std::shared_ptr<Prompt> prompt = authenticator().show(policy, reason);
    // The list holds weak pointers and keeps no prompt alive; dropping the expired ones here stops
    // it from growing.
    shared().m_shown.removeIf([](const std::weak_ptr<Prompt>& earlier) { return earlier.expired(); });
    shared().m_shown.append(prompt);
    return prompt;
}

Task<bool> Auth::accepted(Prompt::Policy policy, QString reason)
{
    // This pointer keeps the prompt alive during the wait, which `m_shown` would not.
    const std::shared_ptr<Prompt> prompt = show(policy, reason);
    co_return co_await prompt->outcome() == Prompt::Outcome::accepted;
}

}  // namespace zelk
