/*
 * Checks how the service stores entries, by sending it patches and reading back the list, the
 * secrets, the codes, the events and the log. Secrets are absent from the listed entry and are
 * fetched one field at a time. Many tests restart the service between writing and reading, so that
 * the answer comes from disk and not from memory. The fixture's clock starts at
 * 2026-06-17T12:00:00Z and moves only by hand, which makes the expected times exact.
 */
#include "service/ServiceFixture.h"

namespace zelk::service {
namespace {

using Entries = ServiceFixture;

// The key of RFC 6238's SHA-1 vectors.
const QString rfcKey = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";

TEST_F(Entries, EveryKindSurvivesARestartAndIsListedWithoutItsSecrets)
{
    // The listed object is compared as a whole, so a secret that slipped into it would fail the
    // test. The fetched object holds the fields that have to be asked for by name.
    struct Case {
        QJsonObject patch;
        QJsonObject listed;
        QJsonObject fetched;
    };
    // Empty values are dropped on the way in: the blank postal_code is missing from the card's
    // field names and the blank command from the list. The card shows 0005, the last four digits
    // of 3782 822463 10005. The value of Plain is listed openly because it is marked as not
    // secret.
    const Case cases[] = {
        {R"({"name": "Mail", "kind": "login", "policy": "auto", "scripts": true, "username": "ann", "password": "pw",
             "sites": ["mail.example", "b.example"], "apps": ["org.mail"], "folders": ["~/a b"], "agents": ["zed"],
             "two_factor": "", "otp": "otpauth://totp/Mail:ann?secret=MZXW6YTBOI&period=60"})"_json,
            R"({"name": "Mail", "kind": "login", "policy": "auto", "scripts": true, "username": "ann",
                "has_password": true, "sites": ["mail.example", "b.example"], "apps": ["org.mail"],
                "folders": ["~/a b"], "agents": ["zed"],
                "totp": {"issuer": "Mail", "account": "ann", "period": 60}})"_json,
            R"({"password": "pw", "notes": ""})"_json},
        {R"({"name": "Card", "kind": "card", "fields": {"number": "3782 822463 10005", "cvc": "1234",
             "expiry": "08/28", "cardholder": "A N", "postal_code": ""}})"_json,
            R"({"name": "Card", "kind": "card", "policy": "ask", "fields": ["cardholder", "cvc", "expiry", "number"],
                "card": {"brand": "American Express", "last4": "0005", "expiry": "08/28"}})"_json,
            R"({"number": "3782 822463 10005", "cvc": "1234", "cardholder": "A N"})"_json},
        {R"({"name": "Key", "kind": "key", "policy": "never", "notes": "n", "fields": {"key": "k", "env": "E"}})"_json,
            R"({"name": "Key", "kind": "key", "policy": "never", "fields": ["env", "key"]})"_json,
            R"({"key": "k", "env": "E", "notes": "n"})"_json},
        {R"({"name": "Note", "kind": "note", "notes": "one\ntwo"})"_json,
            R"({"name": "Note", "kind": "note", "policy": "ask"})"_json, R"({"notes": "one\ntwo"})"_json},
        {R"({"name": "Hidden", "kind": "value", "secret": true, "commands": ["a {{Hidden}}\nb", ""],
             "fields": {"value": "v"}})"_json,
            R"({"name": "Hidden", "kind": "value", "policy": "ask", "secret": true, "commands": ["a {{Hidden}}\nb"],
                "fields": ["value"]})"_json,
            R"({"value": "v"})"_json},
        {R"({"name": "Plain", "kind": "value", "secret": false, "fields": {"value": "v"}})"_json,
            R"({"name": "Plain", "kind": "value", "policy": "ask", "value": "v", "fields": ["value"]})"_json, {}},
        {R"({"name": "Mac password", "kind": "mac", "password": "pw"})"_json,
            R"({"name": "Mac password", "kind": "mac", "policy": "ask", "has_password": true})"_json,
            R"({"password": "pw"})"_json},
    };
    for (const auto& [patch, listed, fetched] : cases) {
        const QString id = service->upsert(patch);
        // Each upsert announces itself exactly once. Taking the events also empties the queue for
        // the next round.
        EXPECT_EQ(service->takeEvents(), QStringList{"changed"});
        restart();
        EXPECT_EQ(service->entry(id), listed);
        for (const QString& field : fetched.keys())
            EXPECT_EQ(service->secret(id, field), fetched[field].toString());
    }
    // The key behind a code is not handed out as a secret, although the entry exists and has one.
    EXPECT_EQ(service->refusal("secret", {{"id", service->idOf("Mail")}, {"field", "otp"}}).code, "not_found");
}

TEST_F(Entries, AreListedByNameWhateverTheCaseOrAccent)
{
    for (const char* name : {"zebra", "Émile", "apple", "Bank"})
        service->upsert({{"name", name}});
    // Plain byte order would put Bank before apple and Émile after zebra.
    EXPECT_EQ(service->column("entries"), (QStringList{"apple", "Bank", "Émile", "zebra"}));
}

TEST_F(Entries, APatchChangesOnlyWhatItCarries)
{
    const QString id = service->upsert(R"({"name": "Card", "kind": "card", "policy": "never", "sites": ["a.example"],
        "agents": ["zed"], "fields": {"number": "4111 1111 1111 1111", "cvc": "123", "cardholder": "A"}})"_json);
    QJsonObject expected = service->entry(id);
    // Moves the clock so that the new modification time can be told from the time of creation.
    clock.advance(5min);

    // An empty list or an empty field removes what was stored, while a key that is absent leaves
    // it alone. So the agents and the cardholder go, the cvc becomes 9, and the number, the sites
    // and the policy stay.
    const QJsonObject patch{{"id", id}, {"agents", QJsonArray()}, {"fields", R"({"cvc": "9", "cardholder": ""})"_json}};
    EXPECT_EQ(service->call("upsert", {{"patch", patch}})["modified"], "2026-06-17T12:05:00Z");

    expected.remove("agents");
    expected["fields"] = QJsonArray{"cvc", "number"};
    EXPECT_EQ(service->entry(id), expected);
    EXPECT_EQ(service->secret(id, "cvc"), "9");
    EXPECT_EQ(service->secret(id, "number"), "4111 1111 1111 1111");
}

TEST_F(Entries, ACodeIsSharedReplacedAndRemoved)
{
    // At this moment the RFC's SHA-1 vector is 89005924. Its last six digits are 005924, so the
    // code must stay text to keep its leading zeros.
    clock.jumpTo(QDateTime::fromSecsSinceEpoch(1234567890, Qt::UTC));
    const QJsonObject code{{"code", "005924"}, {"period", 30}};
    const QString source = service->upsert({{"name", "Source"}, {"otp", rfcKey}});
    // The login gets the key itself and no link to the source. It keeps its code when the source's
    // key is removed below.
    const QString login = service->upsert({{"name", "Login"}, {"otp_from", source}});
    EXPECT_EQ(service->call("codes"), (QJsonObject{{source, code}, {login, code}}));

    service->upsert({{"id", source}, {"otp", ""}, {"two_factor", "delivered"}});
    EXPECT_EQ(service->call("codes"), (QJsonObject{{login, code}}));
    EXPECT_EQ(service->entry(source)["two_factor"], "delivered");

    // A new key replaces the old one together with its settings, here eight digits instead of six.
    service->upsert({{"id", login}, {"otp", "otpauth://totp/A:b?digits=8&secret=" + rfcKey}});
    EXPECT_EQ(service->call("codes")[login]["code"], "89005924");
    // Parsing only previews the key, with its current code, and names no entry.
    EXPECT_EQ(service->call("parse_otp", {{"text", "otpauth://totp/A:b?secret=" + rfcKey}}),
        R"({"issuer": "A", "account": "b", "code": "005924"})"_json);
}

TEST_F(Entries, TextSurvivesExactly)
{
    // These are the characters that storage tends to change: spaces at the edges, the different
    // line ends, markup, a combining accent that must not be composed, a byte order mark and the
    // Unicode line separators.
    for (const QString& text : QStringList{"  lead and trail \t", " ", "\n", "a\r\nb\rc\n", "<a b=\"'\">&amp;]]>",
             "Ünï 中文 🔐 e\u0301", QChar(QChar::ByteOrderMark) + QString("é"), "\u007f\u0085\u2028"}) {
        // The x in front keeps the name valid, since a name of nothing but spaces is refused.
        const QString id = service->upsert({{"name", "x" + text}, {"username", text}, {"password", text},
            {"notes", text}, {"commands", QJsonArray{text}}, {"fields", QJsonObject{{"env", text}}}});
        restart();
        const QJsonObject entry = service->entry(id);
        EXPECT_EQ(entry["name"].toString(), "x" + text);
        EXPECT_EQ(entry["username"].toString(), text);
        EXPECT_EQ(entry["commands"][0].toString(), text);
        for (const char* field : {"password", "notes", "env"})
            EXPECT_EQ(service->secret(id, field), text) << field;
    }
}

TEST_F(Entries, ARefusedPatchChangesNothing)
{
    const QString id = service->upsert({{"name", "Before"}, {"password", "old"}});
    // The files are compared along with the entries, as a refused patch must not write to disk
    // either.
    const auto before = std::pair(service->call("entries"), files());
    service->takeEvents();

    // Each patch holds one bad value: a blank name, an unknown choice, a control character, a
    // noncharacter, half a surrogate pair, a wrong type, or a key or source that does not exist.
    for (QJsonObject patch : {
             R"({"name": " "})"_json,
             R"({"kind": "wallet"})"_json,
             R"({"policy": "bypass"})"_json,
             R"({"two_factor": "carrier pigeon"})"_json,
             R"({"notes": "bell\u0007"})"_json,
             R"({"username": "nul\u0000"})"_json,
             R"({"commands": ["\uffff"]})"_json,
             R"({"fields": {"key": "half \ud83d"}})"_json,
             R"({"fields": {"Title": "x"}})"_json,
             R"({"fields": {"cvc": 123}})"_json,
             R"({"sites": ["a.example", 1]})"_json,
             R"({"sites": ["not a site"]})"_json,
             R"({"scripts": "yes"})"_json,
             R"({"otp": "not a key!"})"_json,
             R"({"otp_from": "nobody"})"_json,
         }) {
        patch.insert("id", id);
        // The password is a valid change in the same patch. A service that applied the good parts
        // before it met the bad one would be caught by the check for the old password below.
        patch.insert("password", "new");
        EXPECT_NE(service->refusal("upsert", {{"patch", patch}}).code, "none") << testing::PrintToString(patch);
    }
    // A new entry needs a name, and an id that is not known is refused, not created.
    EXPECT_EQ(service->refusal("upsert", R"({"patch": {"password": "nameless"}})"_json).code, "bad_request");
    EXPECT_EQ(service->refusal("upsert", R"({"patch": {"id": "gone", "name": "x"}})"_json).code, "not_found");

    EXPECT_EQ(std::pair(service->call("entries"), files()), before);
    EXPECT_EQ(service->secret(id, "password"), "old");
    EXPECT_EQ(service->takeEvents(), QStringList());
}

TEST_F(Entries, ABypassLastsUntilItsEndOrUntilItIsTurnedOff)
{
    const QString id = service->upsert({{"name", "Mail"}});
    QJsonObject consent{{"id", id}, {"auth", "password"}, {"statement", "I understand"}, {"until", "tomorrow"}};
    EXPECT_EQ(service->refusal("bypass_on", consent).code, "bad_request");  // rather than last for ever
    EXPECT_EQ(service->refusal("bypass_on", {{"id", id}, {"auth", "retina"}, {"statement", "I understand"}}).code,
        "bad_request");

    consent["until"] = "2026-06-17T13:00:00Z";
    service->call("bypass_on", consent);
    restart();
    // One second before the end the bypass still holds, and at the end itself it is gone: the end
    // is not part of its time.
    clock.advance(1h - 1s);
    EXPECT_EQ(service->entry(id)["bypass"], R"({"at": "2026-06-17T12:00:00Z", "until": "2026-06-17T13:00:00Z",
        "auth": "password", "statement": "I understand"})"_json);
    clock.advance(1s);
    EXPECT_FALSE(service->entry(id).contains("bypass"));

    // Without an end the bypass lasts until it is turned off, even after 1000 hours.
    consent.remove("until");
    service->call("bypass_on", consent);
    clock.advance(1000h);
    EXPECT_TRUE(service->entry(id).contains("bypass"));
    service->call("bypass_off", {{"id", id}});
    EXPECT_FALSE(service->entry(id).contains("bypass"));
}

TEST_F(Entries, TheLogTellsOfRealChangesToBypassAndNotifications)
{
    const QString id = service->upsert({{"name", "Mail"}});
    service->takeEvents();
    service->call("bypass_on", {{"id", id}, {"auth", "touch_id"}, {"statement", "I understand"}});
    EXPECT_EQ(service->takeEvents(), (QStringList{"activity", "changed"}));
    // The newest line comes first, and it names the entry by its name and not by its id.
    EXPECT_EQ(service->call("log")[0], R"({"ts": "2026-06-17T12:00:00Z", "agent": "you", "op": "bypass_on",
        "entry": "Mail", "ok": true, "detail": "I understand", "sealed": true})"_json);

    // Six calls, of which three change something: the first bypass_off, the first quiet, and the
    // end of quiet. The repeats must leave no line in the log.
    for (const bool quiet : {true, true, false}) {
        service->call("bypass_off", {{"id", id}});
        service->upsert({{"id", id}, {"quiet", quiet}});
    }
    restart();
    EXPECT_EQ(service->column("log", "op"), (QStringList{"notify_on", "notify_off", "bypass_off", "bypass_on"}));
    EXPECT_EQ(service->call("log", {{"limit", 1}}).toArray().size(), 1);
}

}  // namespace
}  // namespace zelk::service
