#include "model/Activity.h"

#include "core/Clock.h"

namespace zelk {
namespace {

struct Phrases {
    QStringView op;
    const char* done;
    const char* failed = nullptr;  // none: the same either way
    const char* waiting = nullptr;
};

constexpr Phrases phrases[] = {
    {u"code", "got a 2FA code", "wanted a 2FA code", "asked for a 2FA code"},
    {u"fill", "filled the login", "tried to fill the login", "asked to fill the login"},
    {u"fill_code", "filled a 2FA code", "tried to fill a 2FA code", "asked to fill a 2FA code"},
    {u"fill_on_site", "used it on a new site", "wanted it on a new site", "asked to use it on a site"},
    {u"fill_card", "filled a card", "tried to fill a card", "asked to fill a card"},
    {u"sudo", "ran a sudo command", "wanted to run a sudo command"},
    {u"type", "typed a secret", "tried to type a secret", "asked to type a secret"},
    {u"request_save", "got a login saved", "asked you to save a login", "asked you to save a login"},
    {u"enroll", "set up 2FA", "tried to set up 2FA", "asked to set up 2FA"},
    {u"save", "saved a secret", "tried to save a secret", "asked to save a secret"},
    {u"env", "used it in a script", "wanted it for a script", "asked to use it in a script"},
    {u"approve_command", "ran a command you allowed", "asked to run a command", "asked to run a command"},
    {u"browser_on", "allowed a browser"},
    {u"bypass_on", "turned on bypass"},
    {u"bypass_off", "turned off bypass"},
    {u"end_bypass", "turned off bypass"},
    {u"request_bypass", "got bypass turned on", "asked you for bypass"},
    {u"bridge", "connected", "couldn’t connect"},
    {u"notify_off", "turned off notifications"},
    {u"notify_on", "turned on notifications"},
    {u"cut_off", "stopped a session"},
    {u"saved", "saved a login"},
    {u"remembered", "had zelk remember"},
    {u"forgot_remembered", "had zelk forget"},
    {u"approved", "allowed it"},
    {u"declined", "said no"},
    {u"remote_on", "turned on remote"},
    {u"remote_off", "turned off remote"},
    {u"remote_pair", "paired a device"},
    {u"remote_forget", "removed a device"},
    {u"remote_pin", "wrong PIN"},
    {u"remote_locked", "remote turned off"},
};

const Phrases* phrasesFor(QStringView op)
{
    const auto* found = std::ranges::find(phrases, op, &Phrases::op);
    return found == std::end(phrases) ? nullptr : found;
}

/// From the first backtick through the last; empty unless there are two.
QStringView quotedSpan(QStringView detail)
{
    const qsizetype first = detail.indexOf(u'`');
    const qsizetype last = detail.lastIndexOf(u'`');
    return first < last ? detail.sliced(first, last - first + 1) : QStringView();
}

}  // namespace

std::optional<Activity> Activity::decode(const Json& json)
{
    const std::optional<QString> op = json.text("op");
    if (!op)
        return std::nullopt;
    return Activity{
        .id = QUuid::createUuid(),
        .ts = json.date("ts").value_or(Clock::now()),
        .agent = json.text("agent", "?"),
        .op = *op,
        .entry = json.text("entry"),
        .ok = json.flag("ok", false),
        .detail = json.text("detail", {}),
        .sealed = json.flag("sealed"),
        .via = json.text("via"),
        .folder = json.text("folder"),
        .unverified = json.flag("unverified", false),
        .pending = json.flag("pending", false),
        .command = json.text("command"),
        .why = json.text("why"),
    };
}

QString Activity::verb() const
{
    if (pending)
        return waitingVerb();
    const Phrases* known = phrasesFor(op);
    if (!known)
        return op;
    return !ok && known->failed ? known->failed : known->done;
}

QString Activity::waitingVerb() const
{
    const Phrases* known = phrasesFor(op);
    return known && known->waiting ? known->waiting : "is waiting for you";
}

std::optional<QString> Activity::fullCommand() const
{
    if (command)
        return command;
    const QStringView quoted = quotedSpan(detail);
    if ((op == u"sudo" || op == u"approve_command") && quoted.size() > 2)
        return quoted.sliced(1).chopped(1).toString();
    return std::nullopt;
}

QString Activity::detailBesideCommand() const
{
    const QStringView quoted = quotedSpan(detail);
    if (quoted.isEmpty() || !fullCommand())
        return detail;
    return QString(detail).replace(detail.indexOf(u'`'), quoted.size(), "the command");
}

}  // namespace zelk
