/*
 * Plays a hostile service: act() makes one random move and returns a short account of it, while
 * answer() deals with the calls that come in. Both report to m_referee, which is told of requests,
 * pings, calls and exits as they were really sent or answered. m_entries is the state between
 * them: perform() reads and edits it for a call, and changeVault() edits it unasked.
 */
#include "desktop/hostile/HostileService.h"

#include "support/Waiting.h"

namespace zelk {
namespace {

// An operation in neither list gets no handler from the constructor, unlock and lock aside.
// holdBack() can also hold either list as a whole.
const QStringList reads{"entries", "codes", "secret", "log", "trash", "backups", "parse_otp", "import_parse", "waits",
    "remote_status", "check_pin", "browsers"};
// Being listed here is what makes perform() announce a change.
const QStringList writes{"upsert", "bypass_on", "bypass_off", "delete", "restore", "purge", "empty_trash",
    "restore_backup", "import_save", "set_waits", "remote_set_pin", "remote_off", "remote_forget", "ask_here",
    "cut_off", "forget_browser", "forget_approvals"};

}  // namespace

// The moves roll m_dice and answer() rolls m_answerDice, so the number of calls does not shift the
// choice of moves. Seed 5 gives generators seeded with 40 and 41.
HostileService::HostileService(ScriptedService& service, Referee& referee, quint32 seed)
    : m_service(service)
    , m_referee(referee)
    , m_dice(seed, 0)
    , m_answerDice(seed, 1)
{
    // One method serves every operation, so each handler has its name bound in. The handlers hold
    // this, which must outlive their use.
    for (const QString& op : reads + writes + QStringList{"unlock", "lock"})
        service.on(op, std::bind_front(&HostileService::answer, this, op));
}

QString HostileService::act(bool pressing)
{
    struct Move {
        double weight;
        QString (HostileService::*make)();
    };
    // The other weights add up to 81, so a request comes about 38 times in 100 at weight 50 and 4
    // in 100 at weight 3. Four unanswered requests bring it down to 3 even when pressing.
    const Move moves[] = {
        {pressing && m_referee.unanswered() < 4 ? 50. : 3., &HostileService::request},
        {35, &HostileService::announce},
        {2, &HostileService::flood},
        {10, &HostileService::changeVault},
        {8, &HostileService::babble},
        {5, &HostileService::replyUnasked},
        {6, &HostileService::holdBack},
        {12, &HostileService::catchUp},
        {3, &HostileService::exit},
    };
    return std::invoke(m_dice.weighted(moves).make, this);
}

// True means that the ping was answered or that the service no longer runs, so it is no proof of
// an answer by itself.
bool HostileService::isHeard(std::chrono::seconds limit)
{
    const qint64 ping = m_service.request("ping");
    m_referee.asked(ping, "ping", {});
    return eventually(
        [&] {
            m_referee.judge();
            return m_referee.answered(ping) || !m_service.running();
        },
        limit);
}

QJsonValue HostileService::answer(const QString& op, const Json& args)
{
    // Text that is neither the known export nor an otpauth link is refused each time, not just one
    // time in ten.
    const bool foreignFile = op == u"import_parse" && args.text("text", {}).toUtf8() != exportedLogins
        && !args.text("text", {}).startsWith("otpauth");
    if (foreignFile || m_answerDice.oneIn(10)) {
        // Told before the throw, which leaves the method. A refused call never reaches perform(),
        // so m_entries stays as it was.
        m_referee.called(op, args, {});
        throw ZelkError(m_answerDice.pick({"unlock_failed", "locked", "io"}), m_answers.text());
    }
    const QJsonValue sound = perform(op, args);
    const QJsonValue result = m_answerDice.oneIn(6) ? m_answers.damaged(sound) : sound;
    // The referee gets the result as sent, damage included. The entries have changed by now even
    // if the result is broken.
    m_referee.called(op, args, result);
    return result;
}

QJsonValue HostileService::perform(const QString& op, const Json& args)
{
    // Announced before the call has its result. Apart from upsert and delete, these operations
    // leave m_entries alone.
    if (writes.contains(op) && m_service.running())
        m_service.announce("changed");
    if (op == u"entries")
        return m_entries;
    if (op == u"upsert")
        return store(args.value("patch").toObject());
    if (op == u"delete")
        take(args.text("id", {}));
    return m_answers.result(op);
}

// Moves the entry to the front with the patch laid over it. An unknown id starts from a made-up
// entry instead, and the patch's own keys, fields aside, win over its values.
QJsonObject HostileService::store(const QJsonObject& patch)
{
    QJsonObject entry = take(patch["id"].toString());
    if (entry.isEmpty())
        entry = m_answers.entry();
    for (const QString& key : patch.keys()) {
        if (key != u"fields")
            entry[key] = patch[key];
    }
    m_entries.prepend(entry);
    return entry;
}

// Removes just the first match, as entries may share an id. An empty object means that there was
// none, which store() relies on.
QJsonObject HostileService::take(const QString& id)
{
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        if (m_entries.at(index)["id"] == id)
            return m_entries.takeAt(index).toObject();
    }
    return {};
}

QJsonObject HostileService::sometimesDamaged(const QJsonObject& object)
{
    QJsonObject result = object;
    // Half stay sound, a quarter are damaged once, an eighth twice, and so on. Junk that is not an
    // object becomes an empty one.
    while (m_dice.oneIn(2))
        result = m_forger.damaged(result).toObject();
    return result;
}

QString HostileService::request()
{
    const auto [op, sound] = m_forger.request();
    const QJsonObject args = sometimesDamaged(sound);
    QString account = "asks " + op.left(20);
    // One time in eight the same request goes out again under a new id, and the referee hears of
    // each.
    do {
        const qint64 id = m_service.request(op, args);
        m_referee.asked(id, op, args);
        account += ' ' + QString::number(id);
    } while (m_dice.oneIn(8));
    return account;
}

QString HostileService::announce()
{
    const auto [event, data] = m_forger.event();
    m_service.announce(event, sometimesDamaged(data));
    return "announces " + event.left(20);
}

QString HostileService::flood()
{
    for (int left = m_dice.below(150); left > 0; --left)
        announce();
    return "floods";
}

QString HostileService::changeVault()
{
    const bool whole = m_dice.oneIn(3);
    if (whole) {
        m_entries = m_forger.entries();
    } else {
        // An entry becomes another, perhaps of another kind, or goes.
        const QJsonObject entry = m_forger.entry();
        // Whatever had this id goes first, so a new entry with the same id takes its place at the
        // end of the list.
        take(entry["id"].toString());
        if (!m_dice.oneIn(4))
            m_entries.append(entry);
    }
    m_service.announce("changed");
    return whole ? "replaces every entry" : "changes an entry";
}

QString HostileService::babble()
{
    const QByteArray secret = secretMark.toUtf8();
    // None of these holds a line break, so each arrives as one line: broken UTF-8, lone
    // surrogates, wrong types, cut-off JSON, deep nesting and sheer size.
    const QByteArray line = m_dice.pick<QByteArray>({"", "[]", "7", "{}", "\xff\xfe" + secret, QByteArray(9, '\0'),
        R"({"type":"req"})", R"({"type":"req","id":"1","op":7,"args":[]})", R"({"type":"res","id":1e99,"ok":true})",
        R"({"type":"event","event":"activity","data":{"op":"\ud800","entry":"\udc00\ud800","agent":"\udfff"}})",
        R"({"type":"res","id":1,"result":")" + secret, QByteArray(100'000, '['), QByteArray(2'000'000, 'x')});
    m_service.write(line + '\n');
    return "writes " + line.left(30).toPercentEncoding("\"{}[]:,");
}

QString HostileService::replyUnasked()
{
    // To a call that waits, to one that has its answer, or to one that is yet to be made.
    const qint64 latest = m_service.calls.isEmpty() ? 0 : m_service.calls.last().id;
    // With 10 as the latest id this answers one from 7 to 11.
    m_service.write(Wire::success(latest + 1 - m_dice.below(5), m_forger.junk()));
    return "replies unasked";
}

QString HostileService::holdBack()
{
    const QStringList ops = m_dice.pick<QStringList>({reads, writes, {"entries"}, {"codes", "trash"}, {"lock"}});
    for (const QString& op : ops)
        m_service.hold(op);
    // An operation held twice stands here twice, and catchUp() then releases it twice.
    m_held += ops;
    return "holds back " + ops.first();
}

QString HostileService::catchUp()
{
    // Released in random order, so answers need not come in the order of the calls.
    while (!m_held.isEmpty())
        m_service.release(m_held.takeAt(m_dice.below(m_held.size())));
    return "answers what it held back";
}

QString HostileService::exit()
{
    if (m_dice.oneIn(2))
        request();
    // Half a message with no line break, so the service can end in the middle of a line.
    if (m_dice.oneIn(2))
        m_service.write(R"({"type":"req","id":1,"op":"appr)");
    m_service.exit(m_dice.pick<int>({0, 1, 101}));
    m_referee.serviceEnded();
    return "exits";
}

}  // namespace zelk
