/*
 * Words the service's JSON events as notifications, posts them, and carries out what the user then
 * picks. `setUp` connects the way back, which ends in `act`. What `act` needs travels in each
 * notification's `userInfo`, so the keys written when posting must match those read there.
 * `m_recent` serves just to merge repeated uses into one text.
 */
#include "system/Notices.h"

#include "core/Environment.h"
#include "core/Strings.h"
#include "engine/Engine.h"
#include "platform/Platform.h"

namespace zelk {
namespace {

constexpr Duration mergeSpan = 60s;

NotificationCenter& center()
{
    return Platform::shared().notifications();
}

void post(Notification notice)
{
    if (Environment::devHome())
        notice.subtitle = "test copy";
    center().post(std::move(notice));
}

QString askIdentifier(const QString& ask)
{
    // `ask` and `askDone` both take the identifier from here; if they differed, closing would miss
    // the posted notice.
    return "ask-" + ask;
}

void cutOff(const QMap<QString, QString>& info)
{
    QJsonObject args{{"thread", info["thread"]}, {"who", info["who"]}};
    if (!info["folder"].isEmpty())
        args.insert("folder", info["folder"]);
    Engine::shared().callQuietly("cut_off", args);
}

}  // namespace

Notices::~Notices()
{
    // The callback installed by `setUp` holds a bare `this`, so it must be replaced before the
    // object is gone.
    center().onAction = [](const Notification&, const QString&) {};
}

void Notices::setUp(Destinations destinations)
{
    // Stored before the callback is installed, so that a click can't reach destinations that are
    // still empty functions.
    m_destinations = std::move(destinations);
    center().onAction = std::bind_front(&Notices::act, this);
}

void Notices::used(const Json& data)
{
    const QString thread = data.text("thread", {});
    const QString entry = data.text("entry", "an entry");
    const QString who = data.text("who", data.text("agent", "an agent"));
    const QString folder = data.text("folder", {});
    const QString how = data.text("how", "used");
    // Thread "t1" and entry id "7" give "t1|7"; without an id the entry's name stands in. The key
    // finds the merged record and is also the notification's identifier, so a repeat is posted
    // under the same one.
    const QString key = thread + u'|' + data.text("entry_id", entry);

    const QDateTime now = Clock::now();
    // Stale records go first, so the lookup below yields a fresh record or a new, empty one. The
    // span runs from the latest use: uses at 0, 50 and 100 seconds share one record, since each
    // gap is under 60, but a next one at 160 starts anew.
    m_recent.removeIf([&](const auto& each) { return Duration(each.value().at.msecsTo(now)) >= mergeSpan; });
    Recent& recent = m_recent[key];
    recent.at = now;
    (recent.whats += data.texts("what")).removeDuplicates();
    (recent.hows += how).removeDuplicates();

    // The title tells all that has gathered in the record, while the body describes the latest use
    // alone.
    post({
        .id = key,
        .title = title(who, entry, recent.hows, recent.whats, data.text("place")),
        .body = body(how, data.text("place", {}), folder, data.flag("bypass", false)),
        .actions = {{"stop", "Stop"}, {"quiet", "Don’t Notify for This One"}},
        .userInfo = {{"thread", thread}, {"who", who}, {"folder", folder}, {"entry_id", data.text("entry_id", {})}},
    });
}

void Notices::ask(const Json& data)
{
    const std::optional<QString> ask = data.text("ask");
    if (!ask)
        return;
    post({
        .id = askIdentifier(*ask),
        .title = data.text("title", "an agent is waiting for you"),
        .body = data.text("kind") == "save"
            ? "you're away, so it sent you a link to save it from your phone. click to do it here instead."
            : "you're away, so it sent you a link to answer from your phone. click to answer here instead.",
        .actions = {{"here", "Answer on This Mac"}},
        .userInfo = {{"ask", *ask}},
    });
}

void Notices::askDone(const QString& ask)
{
    center().close(askIdentifier(ask));
}

void Notices::remote(const Json& data)
{
    const QString device = data.text("device", "a device");
    // A new identifier each time keeps one remote notice from taking the place of another. The
    // `open` value is what `act` checks to lead to the remote settings.
    Notification notice{.id = "remote-" + newUuid(), .userInfo = {{"open", "remote"}}};
    if (data.text("kind") == "paired") {
        notice.title = "zelk paired " + device + " for remote";
        notice.body = "it can save logins now, and approve uses with your PIN. "
                      "remove it in zelk's settings if that wasn't you.";
    } else if (data.text("kind") == "locked") {
        notice.title = "remote is off";
        notice.body = "5 wrong PINs from " + device + ". set the PIN again in zelk to turn it back on.";
    } else {
        // Other kinds of event post nothing.
        return;
    }
    post(std::move(notice));
}

Task<bool> Notices::allowed()
{
    return center().reachable();
}

// The first rule that fits wins, so their order matters. A code together with a password or
// username reads as a sign-in, however it was delivered: "bot", "Mail" and {"password", "2FA
// code"} give "bot signed in to Mail (password, 2FA code)".
QString Notices::title(const QString& who, const QString& entry, const QStringList& hows, const QStringList& whats,
    const std::optional<QString>& place)
{
    const QString things = whats.join(", ");
    const bool code = whats.contains("2FA code");
    if (code && (whats.contains("password") || whats.contains("username")))
        return who + " signed in to " + entry + " (" + things + ")";
    // Several ways of use, such as "filled" and "typed", share no single verb, so a neutral one is
    // used.
    if (hows.size() > 1)
        return who + " used " + entry + " (" + things + ")";

    // An empty list gives an empty string here, which falls through to the plain "used" at the
    // end.
    const QString how = hows.value(0);
    if (how == u"got")
        return who + " got " + entry + "’s 2FA code";
    if (how == u"filled")
        return who + " filled " + entry + (code ? "’s 2FA code" : "");
    if (how == u"typed")
        return who + " typed " + entry + "’s " + things;
    if (how == u"handed")
        return who + " handed " + entry + "’s " + things + " to " + place.value_or("a command");
    if (how == u"ran")
        return who + " ran a command as root";
    return who + " used " + entry;
}

QString Notices::body(const QString& how, const QString& place, const QString& folder, bool bypass)
{
    // "typed", place "Notes", folder "work" and a bypass give "into Notes, in work (bypass)". For
    // "handed" the place is left to the title.
    QStringList parts;
    if (!place.isEmpty() && how != u"handed")
        parts.append(how == u"ran" ? place : (how == u"typed" ? "into " : "on ") + place);
    if (!folder.isEmpty())
        parts.append("in " + folder);
    const QString text = parts.join(", ");
    if (!bypass)
        return text;
    return text.isEmpty() ? "bypass" : text + " (bypass)";
}

void Notices::act(const Notification& notice, const QString& action) const
{
    // Reading an absent key through a const map gives an empty string and adds nothing, so the
    // tests below need no check for presence.
    const QMap<QString, QString>& info = notice.userInfo;
    const bool clicked = action == Notification::clicked;
    if (info.contains("ask") && (clicked || action == u"here"))
        Engine::shared().callQuietly("ask_here", {{"ask", info["ask"]}});
    else if (info["open"] == u"remote")
        m_destinations.settings("remote");
    else if (action == u"quiet" && !info["entry_id"].isEmpty())
        Engine::shared().upsert({{"id", info["entry_id"]}, {"quiet", true}});
    else if (action == u"stop")
        cutOff(info);
    else if (clicked)
        m_destinations.activity();
}

}  // namespace zelk
