/*
 * Builds random JSON for a hostile service to send: requests, events, call results and entries,
 * under sound keys but often with odd values. Small makers such as text(), id() and date() feed
 * the record makers, which pass most objects through thinned() so that keys go missing. request(),
 * event() and result() put those records together, while damaged() breaks a finished value and is
 * left to the caller. Each draw comes from the shared m_dice, so adding, dropping or moving one
 * changes what a seed yields from there on.
 */
#include "desktop/hostile/Forger.h"

#include "support/QRPicture.h"

#include <QBuffer>
#include <QDateTime>

namespace zelk {
namespace {

// Ties three makers together: id() picks from e0 to e13, codes() uses the same range and so does
// entries() at its usual size, so an id mostly refers to something that exists.
constexpr int usualEntries = 14;

QString entryID(int number)
{
    return "e" + QString::number(number);
}

}  // namespace

// Make is a member of Forger or a lambda that takes a Forger*, since std::invoke can call both
// with this.
template <typename Make>
QJsonArray Forger::list(Make make, int usually)
{
    QJsonArray items;
    // With usually at 4 this gives 0 to 3 items, and one time in 25 it gives 0 to 79, because
    // below() leaves out its limit.
    for (int left = m_dice.below(m_dice.oneIn(25) ? 20 * usually : usually); left > 0; --left)
        items.append(std::invoke(make, this));
    return items;
}

// Works on its own copy. A key outside kept goes one time in four, and a kept key costs no roll.
QJsonObject Forger::thinned(QJsonObject object, const QStringList& kept)
{
    // keys() is a separate list, so removing from the object does not disturb the loop.
    for (const QString& key : object.keys()) {
        if (!kept.contains(key) && m_dice.oneIn(4))
            object.remove(key);
    }
    return object;
}

QString Forger::text()
{
    // The string with a NUL needs its length of 3 spelled out, or it would end after the a. The
    // one with 200 accents is a single letter under combining marks.
    static const QStringList odd{"", " ", "\n", "\t\r\n\n", "<b>bold</b><img src=x>", "&File && %1 %2 %n %s", "[*]",
        "../../escape", "/", ".", "`", "`rm -rf` and `more", "{{", "{{a}}{{a}}}}", "its its ", "\\", "\"'", "ß İ ǅ ﬃ",
        "👩‍👩‍👧‍👦🇳🇴", "𝒳", "مرحبا \u202Eabc", "\u200B\uFEFF\u2028\uFFFC", "\u0301", "密码",
        QString::fromUtf8("a\0b", 3), "\x1b[31m\x7f", "e" + QString(200, QChar(0x0301)), "file:///etc/passwd", "-1",
        "you"};
    // Length is a case of its own: "word " 5000 times over is 25,000 characters. 300 stands twice
    // and so comes two times in three.
    if (m_dice.oneIn(60))
        return m_dice.pick({"W", "word ", "line\n", "👩‍👧", "אב c"})
            .repeated(m_dice.pick<int>({300, 300, 5000}));
    // Joining two can make what neither holds alone, such as a slash followed by a dot.
    return m_dice.oneIn(3) ? m_dice.pick(odd) + m_dice.pick(odd) : m_dice.pick(odd);
}

QString Forger::name()
{
    // GitHub and github differ only in case, and so short a list makes entries with the same name
    // common.
    return m_dice.oneIn(3) ? text() : m_dice.pick({"GitHub", "github", "Bank", "Work mail", "OpenAI", "Mac password"});
}

QString Forger::agent()
{
    return m_dice.oneIn(3) ? text() : m_dice.pick({"Claude Code", "Codex", "Cursor", "you"});
}

QString Forger::site()
{
    // Beside two plain hosts there are a punycode label, a port, a wildcard and an IPv6 literal.
    return m_dice.oneIn(4)
        ? text()
        : m_dice.pick({"a.example", "login.b.example", "xn--80ak6aa92e.example", "localhost:1", "*.example", "[::1]"});
}

QString Forger::id()
{
    return m_dice.oneIn(12) ? text() : entryID(m_dice.below(usualEntries));
}

QString Forger::ask()
{
    // With so few values, a request and an event often carry the same one.
    return m_dice.pick({"a", "b", "c", ""});
}

QString Forger::date()
{
    // Both ends of the calendar, the last second before 1970, and a word that is no date.
    if (m_dice.oneIn(6))
        return m_dice.pick({"0001-01-01T00:00:00Z", "9999-12-31T23:59:59-14:00", "1969-12-31T23:59:59Z", "soon"});
    // Seconds from now: 2 and 5 are about to pass, 90,000 back is 25 hours, and 3,000,000 is
    // nearly 35 days.
    const int offset = m_dice.pick<int>({0, 2, 5, -40, 3600, -3600, -90'000, -3'000'000, 3'000'000});
    return QDateTime::currentDateTimeUtc().addSecs(offset).toString(Qt::ISODate);
}

QString Forger::secret()
{
    // The mark goes first and in one piece, so a search finds it whatever text() adds.
    return secretMark + text();
}

QString Forger::command()
{
    // {{token}} and {{host}} match names that request() gives its blanks. The last template has
    // empty braces and a line break instead.
    return m_dice.pick({"ls", "deploy --token {{token}} {{host}}", "sudo {{}} {{token}}\nreboot "}) + text();
}

QString Forger::picture()
{
    // Drawn once, on the first call. The QR code holds the mark too, so whoever decodes it shows a
    // secret that can be searched for.
    static const QByteArray png = [] {
        QBuffer file;
        qrPicture("otpauth://totp/a?secret=" + secretMark.toUtf8()).save(&file, "PNG");
        return file.data();
    }();
    // A copy, so that the byte changed below leaves the static picture whole for later calls.
    QByteArray bytes = png;
    if (flag())
        bytes[m_dice.below(bytes.size())] = char(m_dice.below(256));
    // One in four is cut, to anything from no bytes to one short of the whole. Encoding comes
    // last, so the base64 stays valid and the damage lies in the PNG.
    return (m_dice.oneIn(4) ? bytes.left(m_dice.below(bytes.size())) : bytes).toBase64();
}

QJsonValue Forger::number()
{
    using Limits = std::numeric_limits<qint64>;
    // Values round the limits of 32 and 64 bits, fractions, negatives, and doubles far beyond a
    // 64-bit integer.
    return m_dice.pick<QJsonValue>({0, 1, -1, 2, 16, 30, 48, 600, 0.5, 1e-300, 2147483647, 2147483648.0, 1e18, -1e308,
        1e308, Limits::max(), Limits::min()});
}

QJsonValue Forger::junk()
{
    // All eleven are built before one is picked, so the losers use up rolls as well. Numbers and
    // texts stand twice and so come twice as often.
    return m_dice.pick<QJsonValue>({QJsonValue(), flag(), number(), number(), text(), text(), QJsonArray(),
        QJsonObject(), QJsonArray{text(), number()}, QJsonArray{QJsonObject()}, QJsonObject{{text(), number()}}});
}

// Walks down one random path and breaks what lies at its end: {"a":{"b":1}} may go through a and b
// and return as {"a":{"b":[]}}. At each level there is one chance in ten that the whole value is
// replaced instead. It ends because each call goes one level deeper.
QJsonValue Forger::damaged(const QJsonValue& value)
{
    if (QJsonObject object = value.toObject(); !object.isEmpty() && !m_dice.oneIn(10)) {
        const QString key = m_dice.pick(object.keys());
        // Inserting an Undefined value removes the key from a QJsonObject, which is how a part
        // goes missing.
        object.insert(key, m_dice.oneIn(5) ? QJsonValue(QJsonValue::Undefined) : damaged(object.value(key)));
        return object;
    }
    // An object that is to be replaced whole gets here too. toArray() makes an empty array of it,
    // so it goes on to junk().
    if (QJsonArray array = value.toArray(); !array.isEmpty() && !m_dice.oneIn(10)) {
        const int index = m_dice.below(array.size());
        array.replace(index, damaged(array.at(index)));
        return array;
    }
    return junk();
}

QJsonObject Forger::entry()
{
    // The field names for each kind. The keys are also the list of kinds to pick from.
    static const QMap<QString, QJsonArray> fields{{"login", {"password"}}, {"mac", {"password"}},
        {"card", {"number", "cvc", "expiry", "cardholder", "postal_code"}}, {"key", {"key", "env", "notes"}},
        {"note", {"notes"}}, {"value", {"value", "notes"}}, {"other", {"password", "key", ""}}};
    // A login comes a quarter of the time outright and in a seventh of the rest, about 36 times in
    // 100.
    const QString kind = m_dice.oneIn(4) ? "login" : m_dice.pick(fields.keys());
    QJsonObject entry{{"id", id()}, {"name", name()}, {"kind", kind}, {"fields", fields[kind]},
        {"policy", m_dice.pick({"auto", "ask", "never", text()})}, {"username", name()}, {"sites", list(&Forger::site)},
        {"apps", list(&Forger::text, 2)}, {"folders", list(&Forger::text, 2)}, {"agents", list(&Forger::agent, 2)},
        {"scripts", flag()}, {"quiet", flag()}, {"has_password", true}, {"library", m_dice.oneIn(6)},
        {"two_factor", m_dice.pick({"", "delivered", "none"})}, {"secret", flag()}, {"value", text()},
        {"commands", list(&Forger::command)}, {"modified", date()}, {"deleted", date()}};
    // One in ten of the other kinds gets card details too, so kind and contents can disagree.
    if (kind == u"card" || m_dice.oneIn(10)) {
        entry["card"] = thinned({{"brand", m_dice.pick({"Visa", "Amex", "Mastercard", text()})},
            {"last4", m_dice.pick({"4242", text()})}, {"expiry", m_dice.pick({"01/20", "12/39", "99/99", text()})}});
    }
    if (flag())
        entry["totp"] = thinned({{"issuer", name()}, {"account", name()}, {"period", number()}});
    if (m_dice.oneIn(4)) {
        // The two dates are separate draws, so until may lie before at.
        entry["bypass"] = thinned({{"at", date()}, {"until", date()}, {"auth", text()}, {"statement", text()},
            {"asked_by", agent()}, {"reason", text()}});
    }
    // card, totp and bypass can still go here, but id, name and kind stay, whatever odd text they
    // hold.
    return thinned(entry, {"id", "name", "kind"});
}

QJsonArray Forger::entries()
{
    QJsonArray entries;
    // left drops before the body runs, so the usual 14 entries are numbered from 13 down to 0.
    for (int left = m_dice.oneIn(6) ? m_dice.pick<int>({0, 1, 400}) : usualEntries; left-- > 0;) {
        QJsonObject made = entry();
        if (!m_dice.oneIn(12))  // the others may share an id
            made["id"] = entryID(left);
        entries.append(made);
    }
    return entries;
}

QJsonObject Forger::activity()
{
    const QString op = m_dice.pick({"fill", "code", "sudo", "approve_command", "bypass_on", "bypass_off", "env",
        "request_save", "bridge", "remote_pair", "cut_off", "remembered", text()});
    // The command quoted in detail and the one under command are separate draws and can differ.
    return thinned({{"op", op}, {"ts", date()}, {"agent", agent()}, {"entry", name()},
                       {"detail", m_dice.pick({text(), "ran `" + command() + "`"})}, {"ok", flag()},
                       {"pending", m_dice.oneIn(4)}, {"unverified", flag()}, {"via", text()}, {"folder", text()},
                       {"command", command()}, {"why", text()}, {"sealed", flag()}},
        {"op"});
}

QJsonObject Forger::remoteStatus()
{
    // The unused parameter is there because list() passes this to whatever it calls.
    const auto device = [this](Forger*) {
        return thinned({{"id", id()}, {"name", name()}, {"os", text()}, {"paired", date()}, {"seen", date()}});
    };
    return thinned({{"pin_set", flag()}, {"on", flag()}, {"locked", m_dice.oneIn(4)}, {"listening", flag()},
        {"tailscale", m_dice.pick({"running", "running", "stopped", "missing", text()})}, {"ip", text()},
        {"url", m_dice.pick({"https://a.example/", text()})}, {"error", text()}, {"devices", list(device)}});
}

QJsonObject Forger::codes()
{
    QJsonObject codes;
    for (int number = 0; number < usualEntries; ++number) {
        // The loop variable hides the method number(), hence this->. A record keeps its code, but
        // the last step can drop whole records.
        codes[entryID(number)] =
            thinned({{"code", m_dice.pick({"123456", "12345678", text()})}, {"period", this->number()}}, {"code"});
    }
    return thinned(codes);
}

QJsonObject Forger::parsedImport()
{
    const auto token = [this](Forger*) {
        return thinned({{"uri", "otpauth://totp/" + secret()}, {"issuer", name()}, {"account", name()},
            {"site", site()}, {"username", name()}, {"code", text()}, {"exists", m_dice.oneIn(4)}});
    };
    const auto login = [this](Forger*) {
        return thinned({{"index", number()}, {"name", name()}, {"site", site()}, {"username", name()},
            {"has_2fa", flag()}, {"exists", m_dice.oneIn(4)}});
    };
    // Both lists are there each time, though either may be empty.
    return {{"tokens", list(token)}, {"logins", list(login)}};
}

QJsonValue Forger::result(const QString& op)
{
    const auto backup = [this](Forger*) {
        return thinned({{"name", m_dice.pick({"before-restore", name()})}, {"at", date()}, {"size", number()}});
    };
    const auto browser = [this](Forger*) {
        return thinned({{"name", name()}, {"signer", text()}, {"team", text()}, {"bundle", text()}});
    };
    if (op == u"unlock")
        return QJsonObject{{"created", m_dice.oneIn(8)}};
    if (op == u"codes")
        return codes();
    if (op == u"secret")
        return secret();
    // Usually 0 to 19 records, and now and then up to 399.
    if (op == u"log")
        return list(&Forger::activity, 20);
    if (op == u"trash")
        return list(&Forger::entry);
    if (op == u"backups")
        return list(backup);
    if (op == u"browsers")
        return QJsonObject{{"trusted", list(browser)}};
    if (op == u"parse_otp")
        return thinned({{"issuer", name()}, {"account", name()}, {"code", text()}});
    if (op == u"import_parse")
        return parsedImport();
    if (op == u"import_save")
        return QJsonObject{{"added", number()}, {"logins_added", number()}};
    if (op == u"check_pin")
        return QJsonObject{{"ok", m_dice.oneIn(3)}, {"left", number()}};
    if (op == u"waits") {
        return thinned({{"blanks", number()}, {"save", number()}, {"approve", number()}, {"mac_password", number()},
            {"browser", number()}, {"phone", number()}});
    }
    // The remote_ operations share one status. A name that matches nothing, such as delete, gets
    // null.
    return op.startsWith("remote_") ? remoteStatus() : QJsonValue();
}

Forger::Message Forger::request()
{
    // The name stays, so that a blank can still be matched to its placeholder in a command.
    const auto blank = [this](Forger*) {
        return thinned({{"name", m_dice.pick({"token", "host", text()})}, {"secret", flag()}, {"saved", flag()},
                           {"value", secret()}, {"elsewhere", list(&Forger::command, 3)}},
            {"name"});
    };
    const QString domain = m_dice.pick({typedDomain, untypedDomain});
    // Repeats act as weights: approve comes 3 times in 17.
    const QString op = m_dice.pick({"approve", "approve", "approve", "approve_command", "approve_command",
        "save_dialog", "save_dialog", "approve_site", "approve_site", "consent_bypass", "approve_browser",
        "mac_password", "unlock", "type_text", "decode_qr", "scan_screen", text()});

    // Each request has every other's arguments too, which it must ignore.
    QJsonObject args{{"agent", agent()}, {"entry", name()}, {"entry_id", id()}, {"action", text()}, {"prompt", text()},
        {"entry_kind", entry().value("kind")}, {"sites", list(&Forger::site)}, {"apps", list(&Forger::text)},
        {"folder", text()}, {"verified", flag()}, {"pin", flag()}, {"command", command()}, {"why", text()},
        {"blanks", list(blank)}, {"name", name()}, {"site", m_dice.pick({"login." + domain, site()})},
        {"domain", domain}, {"app", text()}, {"username", name()}, {"note", text()},
        {"needs", m_dice.pick({"", "password", "totp", "2fa", text()})}, {"known", list(&Forger::site)},
        {"reason", text()}, {"what", m_dice.pick({"login", "2fa_code"})}, {"hours", number()},
        {"bundle", m_dice.pick({"com.google.Chrome", text()})}, {"team", text()}, {"signer", text()}, {"path", text()},
        {"expires_in", number()}, {"text", secretMark + m_dice.pick({"", "é𝒳", "\t\n"})}, {"any", flag()},
        {"png", picture()}};
    if (flag())
        args["ask"] = ask();
    if (flag())
        args["existing"] = entry();
    if (!m_dice.oneIn(3)) {
        args["change"] = thinned({{"field", m_dice.pick({"password", "key", "notes", text()})}, {"value", secret()},
            {"label", text()}, {"secret", flag()}});
    }
    // No key is kept, so even an argument that the operation needs can be missing.
    return {op, thinned(args)};
}

Forger::Message Forger::event()
{
    const QString event = m_dice.pick(
        {"changed", "activity", "activity", "browser", "used", "ask", "ask_done", "remote", "remote_notice", text()});
    if (event == u"activity")
        return {event, activity()};
    // The status comes bare or wrapped in an object, half the time each.
    if (event == u"remote")
        return {event, flag() ? remoteStatus() : QJsonObject{{"status", remoteStatus()}}};
    // The remaining events share one body, whichever keys they use. Here what is a list, while
    // request() sends a string.
    return {event,
        thinned({{"browsers", list(&Forger::name)}, {"thread", ask()}, {"who", agent()}, {"entry", name()},
            {"entry_id", id()}, {"what", QJsonArray{m_dice.pick({"password", "2FA code", text()})}},
            {"how", m_dice.pick({"got", "filled", "typed", "handed", "ran", text()})}, {"place", site()},
            {"folder", text()}, {"bypass", flag()}, {"ask", ask()}, {"title", text()},
            {"kind", m_dice.pick({"save", "paired", "locked"})}, {"device", name()}})};
}

}  // namespace zelk
