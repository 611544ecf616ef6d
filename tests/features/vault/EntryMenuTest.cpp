/*
 * Builds the menu of single entries and runs its actions, to check which items an entry gets and
 * what each one does. Entries come from entryFrom(), so they all have the id "e" and the name
 * "It". Secrets go from the service to the pasteboard behind a prompt and are cleared after 45
 * seconds; plain texts and codes skip the prompt.
 */
#include "features/vault/EntryMenu.h"

#include "features/vault/Sample.h"

using namespace zelk;

namespace {

struct EntryMenuTest : VaultTest {
    EntryMenuTest()
    {
        service.reply("codes", QJsonObject{{"e", QJsonObject{{"code", "123456"}}}});
        // The reply repeats the field it was asked for, so the pasteboard later shows which field
        // the menu item requested.
        service.on("secret", [](const Json& args) { return "stored " + args.text("field", ""); });
        openVault();
    }

    // Builds a fresh menu, runs the item with this title and settles the service so that the copy
    // is done on return. A failed ASSERT leaves only this helper, and the test goes on after it.
    void choose(const char* members, const QString& title)
    {
        const MenuItems items = EntryMenu(entryFrom(members));
        const auto item = std::ranges::find(items, title, &MenuItem::title);
        ASSERT_NE(item, items.end());
        item->action();
        service.settle();
    }
};

TEST_F(EntryMenuTest, OffersWhatFitsTheEntry)
{
    // An empty username and a site that is no host get no item, and of two sites the first is
    // offered. A bypass without "until" is still on; one that ran until 11:00 has ended by the
    // test clock, so it can be turned on again.
    const std::pair<const char*, const char*> cases[] = {
        {R"("totp": {}, "username": "u", "has_password": true, "sites": ["a.example", "b.example"])",
            "Copy 2FA Code|Copy Username|Copy Password|Open a.example|Turn On Bypass…"},
        {R"("username": "", "sites": ["not a host"])", "Turn On Bypass…"},
        {R"("totp": {}, "library": true)", "Copy 2FA Code"},
        {R"("kind": "value")", "Copy Value"},
        {R"("kind": "mac", "has_password": true, "bypass": {"at": "2026-06-17T10:00:00Z"})",
            "Copy Password|Turn Off Bypass"},
        {R"("kind": "key", "bypass": {"at": "2026-06-17T10:00:00Z", "until": "2026-06-17T11:00:00Z"})",
            "Copy Key|Turn On Bypass…"},
    };
    for (const auto& [members, expected] : cases) {
        QStringList titles;
        for (const MenuItem& item : EntryMenu(entryFrom(members)))
            titles.append(item.title);
        // The separator is an item with an empty title, which is why joining leaves two bars
        // before Edit.
        EXPECT_EQ(titles.join(u'|'), QString(expected) + "||Edit|Delete…");
    }
}

TEST_F(EntryMenuTest, ASecretIsCopiedBehindAPromptConcealedAndForAWhile)
{
    // The field requested can differ from the kind: a card asks for "number" and a note for
    // "notes". A value counts as a secret here because the entry doesn't carry its text.
    const struct {
        const char *members, *title, *reason, *copied;
    } cases[] = {
        {R"("has_password": true)", "Copy Password", "copy the password for It", "stored password"},
        {R"("kind": "card")", "Copy Card Number", "copy the card number for It", "stored number"},
        {R"("kind": "key")", "Copy Key", "copy the key for It", "stored key"},
        {R"("kind": "note")", "Copy Note", "copy the note for It", "stored notes"},
        {R"("kind": "value")", "Copy Value", "copy the value for It", "stored value"},
    };
    for (const auto& [members, title, reason, copied] : cases) {
        choose(members, title);
        EXPECT_EQ(platform.authenticator().reasons().last(), reason);
        // Still there after 44 seconds and gone after 45.
        clock.advance(44s);
        EXPECT_EQ(pasteboard.text, copied);
        EXPECT_TRUE(pasteboard.concealed);
        clock.advance(1s);
        EXPECT_EQ(pasteboard.text, std::nullopt);
    }

    // The loop above has already asked for secrets; without clearing the calls, the check for none
    // would fail.
    service.calls.clear();
    platform.authenticator().answer = Prompt::Outcome::unanswered;
    choose(R"("kind": "key")", "Copy Key");
    EXPECT_THAT(service.argsOf("secret"), testing::IsEmpty());
    EXPECT_EQ(pasteboard.text, std::nullopt);
}

TEST_F(EntryMenuTest, PlainTextsNeedNoPromptAndOnlyACodeIsCleared)
{
    // This entry carries its value in plain sight, so copying needs no prompt, and the copy is
    // still there an hour later.
    choose(R"("kind": "value", "value": "v")", "Copy Value");
    clock.advance(1h);
    EXPECT_EQ(pasteboard.text, "v");

    // The menu is kept while the code changes, so the action has to look the code up when it runs
    // and not when the menu is built.
    const MenuItems items = EntryMenu(entryFrom(R"("totp": {})"));
    engine.codes = QHash<QString, Code>{{"e", {"654321"}}};  // the period ends while the menu is open
    items.first().action();
    EXPECT_EQ(pasteboard.text, "654321");
    EXPECT_FALSE(pasteboard.concealed);
    clock.advance(30s);
    EXPECT_EQ(pasteboard.text, std::nullopt);
    EXPECT_THAT(platform.authenticator().reasons(), testing::IsEmpty());
}

TEST_F(EntryMenuTest, OpensTheSiteAndEndsABypass)
{
    choose(R"("sites": ["a.example"])", "Open a.example");
    EXPECT_EQ(platform.workspace().opened, QList{QUrl("https://a.example")});

    // The service refuses, yet the request must have gone out with the entry's id, and no alert
    // may come up.
    service.fail("bypass_off", "no");
    choose(R"("bypass": {"at": "2026-06-17T10:00:00Z"})", "Turn Off Bypass");
    EXPECT_EQ(service.argsOf("bypass_off"), (QList{QJsonObject{{"id", "e"}}}));
    EXPECT_FALSE(Ui::alertIsUp());
}

}  // namespace
