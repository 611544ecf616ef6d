#include "features/entry/Commands.h"
#include "features/entry/EntryDraft.h"
#include "features/entry/PasswordGenerator.h"
#include "support/World.h"

namespace zelk {
namespace {

struct Draft : WorldTest {
    Draft() { openVault(); }

    /// An entry with an id is a saved one; of any other only the kind counts.
    std::shared_ptr<EntryDraft> edit(const QJsonObject& entry)
    {
        if (!entry.contains("id"))
            return std::make_shared<EntryDraft>(std::make_shared<ShownEntry>(*kindFrom(entry["kind"].toString())));
        // Replaces the whole list of entries, so the draft's own entry is the only one there. The
        // id "2" that some cases give to otpFrom is therefore just passed through to the patch.
        engine.entries = {*Entry::decode(entry)};
        return std::make_shared<EntryDraft>(std::make_shared<ShownEntry>(entry["id"].toString()));
    }

    void store(const QJsonObject& fields)
    {
        // Answers each request with the value stored under the field it names. A name that isn't
        // in the object gives an undefined JSON value.
        service.on("secret", [fields](const Json& args) { return fields[args.text("field", {})]; });
    }
};

const QJsonObject login = R"({"id": "1", "name": "Mail", "policy": "auto", "username": "ada", "sites": ["mail.example"],
    "has_password": true, "totp": {}})"_json;
const QJsonObject library = R"({"id": "2", "name": "Code", "library": true, "totp": {}})"_json;
const QJsonObject amex = R"({"id": "3", "name": "Work", "kind": "card", "policy": "auto", "fields": ["number", "cvc"],
    "card": {"brand": "American Express", "last4": "0005", "expiry": "8/2028"}})"_json;
const QJsonObject apiKey = R"({"id": "4", "name": "CI", "kind": "key", "fields": ["key"]})"_json;

// Keys in more win over those in base. The base is taken by value, so the shared constants stay as
// they are.
QJsonObject merged(QJsonObject base, const QJsonObject& more)
{
    for (const QString& key : more.keys())
        base[key] = more[key];
    return base;
}

}  // namespace

TEST_F(Draft, GivesExactlyThesePatches)
{
    // What an otherwise unchanged login sends: all plain fields, but no password or otp key. A
    // secret appears in a patch only when the draft changes it, so the stored one is kept.
    const QJsonObject sameLogin = R"({"id": "1", "name": "Mail", "kind": "login", "policy": "auto", "scripts": false,
        "username": "ada", "sites": ["mail.example"], "apps": [], "two_factor": ""})"_json;
    // The patch leaves out the library flag while the entry stays an imported code. Adding an app
    // makes it a login, and then library goes out as false.
    const QJsonObject sameLibrary = R"({"id": "2", "name": "Code", "kind": "login", "policy": "ask", "scripts": false,
        "username": "", "sites": [], "apps": [], "two_factor": ""})"_json;
    const struct {
        const char* about;
        QJsonObject entry;
        std::function<void(EntryDraft&)> change;
        QJsonObject patch;
    } cases[] = {
        {"a new login", {{"kind", "login"}},
            [](EntryDraft& draft) {
                draft.name = "  Shop ";
                // Unlike the name, a password keeps its outer spaces, since they can be part of
                // it.
                draft.type("password", " spaced ");
                draft.sites = "a.example";
                // Text still in the site box counts too. The address shrinks to its host without
                // www and in lower case, b.example, and the second a.example is dropped as a
                // duplicate.
                draft.siteDraft = "https://www.B.example/login; a.example";
                // Commas and line breaks both separate apps, and the space before "three" is
                // trimmed.
                draft.apps = "one,two\n three";
                draft.twoFactor = "delivered";
            },
            R"({"name": "Shop", "kind": "login", "policy": "auto", "scripts": false, "username": "",
                "password": " spaced ", "sites": ["a.example", "b.example"], "apps": ["one", "two", "three"],
                "two_factor": "delivered"})"_json},
        {"a typed 2FA secret wins over a picked one", login,
            [](EntryDraft& draft) {
                draft.otp = " JBSWY3DP\n";
                draft.otpFrom = "2";
            },
            merged(sameLogin, {{"otp", "JBSWY3DP"}})},
        {"a picked one wins over removal", login,
            [](EntryDraft& draft) {
                draft.otpFrom = "2";
                draft.removeOTP = true;
            },
            merged(sameLogin, {{"otp_from", "2"}})},
        {"removal", login, [](EntryDraft& draft) { draft.removeOTP = true; }, merged(sameLogin, {{"otp", ""}})},
        {"another method drops the code", login,
            [](EntryDraft& draft) {
                // The method outranks the typed code: the patch carries an empty otp, which is
                // also what removal sends.
                draft.otp = "JBSWY3DP";
                draft.twoFactor = "none";
            },
            merged(sameLogin, {{"otp", ""}, {"two_factor", "none"}})},
        {"a stored code outlives a method that contradicts it", merged(login, {{"two_factor", "delivered"}}),
            [](EntryDraft& draft) { draft.name = "New"; }, merged(sameLogin, {{"name", "New"}})},
        {"an imported code stays one", library, [](EntryDraft& draft) { draft.username = "ada"; },
            merged(sameLibrary, {{"username", "ada"}})},
        {"an imported code becomes a login", library, [](EntryDraft& draft) { draft.addApp("mail"); },
            merged(sameLibrary, R"({"apps": ["mail"], "library": false})"_json)},
        {"a card without a name", {{"kind", "card"}},
            [](EntryDraft& draft) {
                // Prefilled values are tidied like typed ones: 15 digits are grouped 4-6-5, and
                // 8/2028 becomes 08/28. With no name given, the brand and the last four digits
                // make "American Express 0005".
                draft.prefill({{"number", "378282246310005"}, {"cvc", "1234"}, {"expiry", "8/2028"}});
            },
            R"({"name": "American Express 0005", "kind": "card", "policy": "ask", "scripts": false, "sites": [],
                "fields": {"number": "3782 822463 10005", "cvc": "1234", "expiry": "08/28"}})"_json},
        {"a card is never on auto, an emptied secret stays, an emptied expiry goes", amex,
            [](EntryDraft& draft) {
                // Typing and then emptying the CVC leaves it out of the patch, so the stored one
                // survives. The expiry isn't handled as a secret, so emptying it sends an empty
                // string.
                draft.type("cvc", "1");
                draft.type("cvc", "");
                draft.type("expiry", "");
            },
            R"({"id": "3", "name": "Work", "kind": "card", "policy": "ask", "scripts": false, "sites": [],
                "fields": {"expiry": ""}})"_json},
        {"a pasted key", {{"kind", "key"}},
            [](EntryDraft& draft) {
                // The quotes and the export are stripped from the value. Its sk_live_ prefix is
                // recognised and supplies the name, the site and the variable, which replaces the
                // pasted MINE.
                draft.type("key", "export MINE=\"sk_live_0123456789abcdef\"");
                draft.about = "billing";
            },
            R"({"name": "Stripe live secret key", "kind": "key", "policy": "auto", "scripts": true,
                "sites": ["stripe.com"], "notes": "billing",
                "fields": {"key": "sk_live_0123456789abcdef", "env": "STRIPE_SECRET_KEY"}})"_json},
        {"a note", {{"kind", "note"}}, [](EntryDraft& draft) { draft.name = "Safe", draft.type("notes", "a\nb"); },
            R"({"name": "Safe", "kind": "note", "policy": "auto", "scripts": false, "notes": "a\nb"})"_json},
        {"a new value", {{"kind", "value"}},
            [](EntryDraft& draft) {
                draft.name = "pin";
                draft.type("value", "42");
                draft.commands = {"open {{pin}}"};
            },
            R"({"name": "pin", "kind": "value", "policy": "ask", "scripts": false, "secret": true,
                "commands": ["open {{pin}}"], "fields": {"value": "42"}})"_json},
        {"a plain value that is only hidden", R"({"id": "5", "name": "host", "kind": "value", "value": "db"})"_json,
            [](EntryDraft& draft) { draft.valueHidden = true; },
            R"({"id": "5", "name": "host", "kind": "value", "policy": "ask", "scripts": false, "secret": true,
                "commands": []})"_json},
        {"a Mac password", {{"kind", "mac"}}, [](EntryDraft& draft) { draft.type("password", "pw"); },
            R"({"name": "Mac password", "kind": "mac", "policy": "ask", "scripts": false, "password": "pw"})"_json},
        {"an unknown kind is a login", merged(login, {{"kind", "ticket"}}),
            [](EntryDraft& draft) { draft.scripts = true; }, merged(sameLogin, {{"scripts", true}})},
    };
    for (const auto& [about, entry, change, patch] : cases) {
        SCOPED_TRACE(about);
        const auto draft = edit(entry);
        // Checked before the change, so that a dirty result afterwards can come only from the
        // change itself.
        EXPECT_FALSE(draft->dirty());
        change(*draft);
        EXPECT_TRUE(draft->dirty());
        EXPECT_TRUE(draft->validate());
        EXPECT_EQ(draft->patch(), patch);
    }
}

TEST_F(Draft, RefusesWhatIsWrongAndKeepsIt)
{
    const auto draft = edit({{"kind", "card"}});
    EXPECT_EQ(draft->missing(), "the card number");
    draft->type("number", "424");
    // Three digits are too few to make a name from, so it stays empty rather than half made.
    EXPECT_EQ(draft->effectiveName(), "");

    // The card checksum doubles every second digit: eight times 8 plus eight times 2 is 80, a
    // multiple of ten. Ending in 1 instead of 2 gives 79, so this number is refused.
    draft->type("number", "4242424242424241");
    draft->type("expiry", "08/2");
    // One bad word holds back the whole box: shop.example is fine, but sites is still empty after
    // the refusal.
    draft->siteDraft = "shop.example nonsense";
    // Reads the error only after a failed validation, because a draft that passes has none to
    // dereference. The checks below run in a fixed order, site, number, then expiry, so one
    // problem is reported at a time.
    const auto problem = [&] { return draft->validate() ? QString() : *draft->error(); };
    EXPECT_EQ(problem(), "“nonsense” isn't a website");
    EXPECT_EQ(draft->sites(), "");
    // A blank site box counts as empty, which lets the check move on to the number.
    draft->siteDraft = " ";
    EXPECT_EQ(problem(), "that card number doesn't add up. check the digits");
    draft->type("number", "4242424242424242");
    EXPECT_EQ(problem(), "the expiry should look like 08/28");
    draft->type("expiry", "08/28");
    EXPECT_TRUE(draft->validate());
    EXPECT_EQ(draft->error(), std::nullopt);
}

TEST_F(Draft, TidiesAsTheUserTypes)
{
    // Lengths depend on the brand: the first number has 17 digits and is cut to 16, while one of
    // no known brand may have 19. A CVC gets three digits, but four for the saved American Express
    // card, whose brand is known although its number was never loaded. Cardholder names stop at 26
    // characters.
    const std::tuple<QJsonObject, QString, QString, QString> cases[] = {
        {{{"kind", "card"}}, "number", "4242-4242 4242x42429", "4242 4242 4242 4242"},
        {{{"kind", "card"}}, "number", "12345678901234567890", "1234 5678 9012 3456 789"},
        {{{"kind", "card"}}, "cvc", "1a2345", "123"},
        {amex, "cvc", "12345", "1234"},
        {amex, "cardholder", " Zoë   O'Neil-Ray!", "Zoë O'Neil-Ray"},
        {amex, "cardholder", QString(30, u'a'), QString(26, u'a')},
        {amex, "postal_code", "sw1a 1aa!", "SW1A 1AA"},
        {apiKey, "env", "my key", "MY_KEY"},
    };
    for (const auto& [entry, key, typed, tidied] : cases) {
        const auto draft = edit(entry);
        draft->type(key, typed);
        EXPECT_EQ(draft->value(key), tidied);
    }
}

TEST_F(Draft, GuessesOnlyIntoFieldsThatTheUserLeftAlone)
{
    const auto draft = edit({{"kind", "key"}});
    // This value has no known prefix, so the name in front of the equals sign is taken as the
    // variable.
    draft->type("key", "MY_TOKEN=0123456789abcdef");
    EXPECT_EQ(draft->value("env"), "MY_TOKEN");
    draft->type("key", "sk_test_0123456789abcdef");
    draft->name = "Mine";
    // The name was set by hand and stays, while the site and the variable still hold guesses and
    // follow the new key.
    draft->type("key", "ghp_0123456789abcdef");
    EXPECT_EQ(draft->name(), "Mine");
    EXPECT_EQ(draft->sites(), "github.com");
    EXPECT_EQ(draft->value("env"), "GITHUB_TOKEN");
}

TEST_F(Draft, WhatIsOnlyLoadedOrRevealedIsNoChange)
{
    // None of these is in the form that typing would give.
    store({{"number", "378282246310005"}, {"cvc", "1234"}, {"cardholder", "Acme 24"}, {"postal_code", "sw1"},
        {"key", "NAME=sk_live_0123456789abcdef"}, {"env", "lower"}, {"password", "old"}});
    const std::pair<QJsonObject, QList<SecretField>> cases[] = {
        {amex, {Fields::number, Fields::cvc}}, {apiKey, {Fields::apiKey}}, {login, {Fields::password}}};
    for (const auto& [entry, secrets] : cases) {
        const auto draft = edit(entry);
        await(draft->load());
        for (const SecretField field : secrets) {
            // Reveals the stored secret, which asks the user first; the reasons checked below come
            // from these calls.
            await(draft->toggleDraft(field));
            EXPECT_TRUE(draft->showing(field));
            // Without a value in the field, the check for an unchanged draft would prove nothing.
            EXPECT_NE(draft->value(field.key), "");
        }
        // Had the stored key gone through typing, its NAME= part would have been split off and the
        // draft would be dirty. The patch is printed to show which field changed.
        EXPECT_FALSE(draft->dirty()) << testing::PrintToString(draft->patch());
    }
    // Loading asks for no approval: there is one reason for each revealed secret and none for the
    // other stored fields.
    EXPECT_THAT(platform.authenticator().reasons(),
        testing::ElementsAre("show the card number for Work", "show the CVC for Work", "show the key for CI",
            "show the password for Mail"));
}

TEST_F(Draft, ALateAnswerNeverReplacesTyping)
{
    store({{"env", "STORED"}, {"notes", "stored"}, {"key", "stored"}});
    service.hold("secret");
    const auto draft = edit(apiKey);
    // Neither task is awaited, since both would wait for the held answers; the user types in the
    // meantime.
    draft->load();
    draft->toggleDraft(Fields::apiKey);
    draft->type("env", "TYPED");
    draft->type("key", "typed");
    draft->about = "typed";
    // Lets the pending work run before the release, so that the stored values arrive after the
    // typing.
    service.settle();
    service.release("secret");
    service.settle();
    EXPECT_EQ(draft->patch()["fields"], R"({"env": "TYPED", "key": "typed"})"_json);
    EXPECT_EQ(draft->patch()["notes"], "typed");
}

TEST(PasswordGenerator, DrawsEachCharacterEquallyOften)
{
    // 57 passwords use up five rounds through all bytes, if the unfair ones are passed over.
    quint8 next = 0;
    // Hands out 0 to 255 in order and starts over, because the 8-bit counter wraps. Each byte
    // value therefore comes up once in a round.
    const auto counting = [&](std::span<quint8> bytes) {
        std::ranges::generate(bytes, [&] { return next++; });
        return true;
    };
    QMap<QChar, int> counts;
    for (int made = 0; made < 57; ++made) {
        const QString password = PasswordGenerator::generate(counting)->remove(u'-');
        for (const QChar character : password)
            ++counts[character];
    }
    // The alphabet has 57 characters, and 4 × 57 = 228 of the 256 byte values can be shared out
    // evenly; the other 28 must be skipped. 57 passwords of 20 characters need 1140 draws, which
    // is 5 × 228, so each character comes up 5 × 4 = 20 times. Plain remainders without skipping
    // would favour some characters.
    EXPECT_THAT(counts.values(), testing::AllOf(testing::SizeIs(57), testing::Each(20)));
    EXPECT_THAT(PasswordGenerator::generate()->toStdString(),
        testing::MatchesRegex("([a-km-zA-HJ-NP-Z2-9]{5}-){3}[a-km-zA-HJ-NP-Z2-9]{5}"));
    // The tenth request for bytes fails, and the whole password is given up rather than returned
    // short or filled with weak bytes.
    EXPECT_EQ(PasswordGenerator::generate([calls = 0](auto) mutable { return ++calls < 10; }), std::nullopt);
}

TEST(Commands, TheExampleIsSafeToPasteIntoAShell)
{
    // A name of plain characters, accents included, stays unquoted. An apostrophe closes the
    // quotes, is escaped and opens them again, giving '\''. The variable is quoted by the same
    // rule, so $(reboot) reaches the shell as text and isn't run.
    const std::tuple<QString, QStringList, QString, QString> cases[] = {
        {"team/Clé-2.prod", {}, "", "KEY=team/Clé-2.prod"},
        {"Team's key", {"openai.com"}, "", R"(OPENAI_API_KEY='Team'\''s key')"},
        {"ci\n", {"openai.com"}, "$(reboot)", "'$(reboot)'='ci\n'"},
    };
    for (const auto& [name, sites, variable, argument] : cases)
        EXPECT_EQ(Commands::example({.name = name, .sites = sites}, variable),
            "zelk run --env " + argument + " -- your-command");
}

TEST(Commands, BlanksArePickedOut)
{
    // Writes the colours as brackets so that one string can be compared: square for a teal blank,
    // round for another blank, none for plain text. Mail matches the known name "mail" despite its
    // capital, an empty {{}} still counts as a blank, and an unclosed {{ stays plain text.
    QString shown;
    for (const TextRun& run : Commands::painted("curl -u {{Mail}}:x {{Host}}{{}} {{open", "mail"))
        shown += !run.background ? run.text : run.ink == Ink::teal ? "[" + run.text + "]" : "(" + run.text + ")";
    EXPECT_EQ(shown, "curl -u [Mail]:x (Host)() {{open");
}

}  // namespace zelk
