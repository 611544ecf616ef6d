/*
 * Checks the help text that a view takes from the vault entry whose id it is bound to, and the
 * room and wording of the policy glyph. The fixture scripts what the service answers to "secret",
 * sets the id, lets the service settle and then reads the help text.
 */
#include "kit/Kit.h"

#include "support/Ui.h"
#include "support/World.h"

namespace zelk {
namespace {

struct EntryHintTest : WorldTest {
    QString hintFor(const std::optional<QString>& entry)
    {
        id = entry;
        service.settle();
        return ui.help("name");
    }

    void replyWithNotes(const QString& notes) { service.reply("secret", notes); }

    Property<std::optional<QString>> id;
    Ui ui = Ui::show(text("name").entryHint(id));
};

TEST_F(EntryHintTest, ListsWhatTheVaultHolds)
{
    openVault(R"([
        {"id": "login", "name": "L", "username": "ada", "sites": ["a.test", "b.test"], "apps": ["org.mail"]},
        {"id": "odd", "name": "O", "kind": "unheard-of", "username": ""},
        {"id": "card", "name": "C", "kind": "card", "card": {"brand": "Visa", "last4": "4242", "expiry": "08/29"}},
        {"id": "blank", "name": "B", "kind": "card"},
        {"id": "mac", "name": "M", "kind": "mac"}])"_jsonArray);
    replyWithNotes(" \n ");
    EXPECT_EQ(hintFor("login"), "user: ada\nsite: a.test, b.test\napp: org.mail");
    // An unknown kind reads like a login, and an empty username is spelled out.
    EXPECT_EQ(hintFor("odd"), "user: none saved");
    EXPECT_EQ(hintFor("card"), "card: Visa •••• 4242, expires 08/29");
    EXPECT_EQ(hintFor(std::nullopt), "");

    // One thumb with its skin tone is two code points and four UTF-16 units, so 400 of them stay
    // whole only if the limit counts characters as a reader sees them. The newline is trimmed; "!"
    // makes 401 and becomes "…".
    const QString longest = QString("👍🏽").repeated(400);
    replyWithNotes(longest + "\n");
    EXPECT_EQ(hintFor("blank"), "card: card\nnotes: " + longest);
    replyWithNotes(longest + "!");
    EXPECT_EQ(hintFor("mac"), "mac password\nnotes: " + longest + "…");
}

TEST_F(EntryHintTest, NeverShowsASecureNoteNorAnotherEntrysNotes)
{
    const QJsonArray listed =
        R"([{"id": "key", "name": "K", "kind": "key"}, {"id": "note", "name": "N", "kind": "note"}])"_jsonArray;
    openVault(listed);
    replyWithNotes("the secret");
    EXPECT_EQ(hintFor("note"), "secure note");
    EXPECT_TRUE(service.argsOf("secret").isEmpty());

    // The id is set before the entry exists, so the hint has to follow the list as well.
    EXPECT_EQ(hintFor("late"), "");
    changeEntries(listed + R"({"id": "late", "name": "Late", "kind": "note"})"_json);
    EXPECT_EQ(ui.help("name"), "secure note");

    // The answer is held while the id moves from "unlisted" to "key". Ids other than "key" get "of
    // another", so a late answer put under the wrong entry would show as a notes line.
    service.hold("secret");
    hintFor("unlisted");
    EXPECT_EQ(hintFor("key"), "key");
    service.on("secret", [](const Json& args) { return args.text("id") == "key" ? "" : "of another"; });
    service.release("secret");
    EXPECT_EQ(hintFor("key"), "key");
}

TEST(PolicyGlyph, TakesNoRoomForAutoAndReadsAnUnknownPolicyAsAsk)
{
    Property<QString> policy("auto");
    const Ui ui = Ui::show(hstack(PolicyGlyph(policy), text("name")));
    EXPECT_EQ(ui.frame("name").left(), 0);
    policy = "sometimes";
    Ui::settle();
    EXPECT_GT(ui.frame("name").left(), 0);
    EXPECT_TRUE(ui.has("agents need your Touch ID each time (one approval lasts 10 minutes)"));
}

}  // namespace
}  // namespace zelk
