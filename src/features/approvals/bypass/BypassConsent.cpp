/*
 * Asks the user to turn on bypass for an entry, for a chosen time. The agent's wish only sets the
 * starting duration and may add one choice to the list. `confirm` runs the prompt and, if it
 * passes and the tick is still set, sends the reply that `granted` builds. Durations are in
 * seconds throughout, and 0 stands for no end.
 */
#include "features/approvals/bypass/BypassConsent.h"

#include "core/Dates.h"
#include "engine/Engine.h"
#include "features/approvals/bypass/BypassTerms.h"
#include "system/Auth.h"

#include <algorithm>

namespace zelk {
namespace {

constexpr qint64 hour = 3600;
constexpr qint64 day = 24 * hour;
constexpr qint64 week = 7 * day;

qint64 askedSeconds(const BypassRequest& request)
{
    return std::clamp<qint64>(request.hours.value_or(0), 0, BypassRequest::mostHours) * hour;
}

/// The usual three, and in its place among them the one that the agent asked for.
QList<BypassConsent::Choice> choicesWith(qint64 asked)
{
    QList<BypassConsent::Choice> choices{{day, "1 day"}, {week, "1 week"}, {0, "Until I turn it off"}};
    if (std::ranges::count(choices, asked, &BypassConsent::Choice::seconds) == 0) {
        // From two days on the label is rounded to the nearest day, while the choice keeps the
        // exact seconds. 60 hours are 216000 seconds, and (216000 + 43200) / 86400 gives "3 days".
        const QString label = asked < 2 * day ? QString::number(asked / hour) + " hours"
                                              : QString::number((asked + day / 2) / day) + " days";
        // Each comparison adds one to the position: up to a day goes first, up to a week goes
        // second, and anything longer goes third, ahead of the choice without an end. 60 hours
        // land between "1 day" and "1 week".
        choices.insert(int(asked > day) + int(asked > week), {asked, label});
    }
    return choices;
}

}  // namespace

// `askedSeconds` reads the member `request`, as `asked` has already been moved from. `durations`
// depends on `duration`, and members are initialised in the order of their declaration, so that
// order matters.
BypassConsent::BypassConsent(BypassRequest asked, Finish finish)
    : request(std::move(asked))
    , duration(askedSeconds(request))
    , durations(choicesWith(duration.peek()))
    , m_finish(std::move(finish))
{
}

// Gives an empty entry when the request has no ID or the engine doesn't know it.
Entry BypassConsent::entry() const
{
    return request.entryID ? Engine::shared().entry(*request.entryID).value_or(Entry()) : Entry();
}

QString BypassConsent::statement() const
{
    return BypassTerms::statement(kind(), request.entry);
}

Task<> BypassConsent::confirm()
{
    if (!ready())
        co_return;
    const auto self = shared_from_this();  // the window may close while the prompt is up
    busy = true;
    problem = std::nullopt;
    const std::optional<QString> auth = co_await Auth::confirm("turn on bypass for " + request.entry);
    // If the prompt passed but the tick was taken back, neither branch runs: nothing is sent and
    // the dialog stays open.
    if (!auth)
        problem = "Touch ID didn't go through, so bypass stays off.";
    else if (understood())  // the tick can be taken back while the prompt is up
        m_finish(granted(*auth));
    busy = false;
}

QJsonObject BypassConsent::granted(const QString& auth) const
{
    QJsonObject reply{{"granted", true}, {"statement", statement()}, {"auth", auth}};
    // The end is counted from the moment of granting, so time spent in the dialog is not lost.
    // Without an end, "until" is left out.
    if (duration() > 0)
        reply.insert("until", Dates::iso(Clock::now().addSecs(duration())));
    return reply;
}

}  // namespace zelk
