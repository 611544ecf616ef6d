/*
 * Checks the page of an entry that is read rather than edited: which rows each kind has, and that
 * a secret is fetched, shown or copied only after its prompt. The fake authenticator's answer
 * decides a prompt, the recorded "secret" calls tell what was fetched, and the fake pasteboard
 * what was copied. Copies expire by clock, so a test advances it to see them go.
 */
#include "features/entry/PageFixture.h"

namespace zelk {

using testing::ElementsAre;
using testing::IsEmpty;
using Reading = PageTest;

TEST_F(Reading, EachKindShowsItsOwnRowsAndNoSecret)
{
    const struct {
        QString id;
        QStringList shown;
        QStringList absent;
    } cases[] = {
        {"login", {"492 817", "ada@example.com", "mail.example", "Authenticator code", "Bypass", "edited yesterday"},
            {"Mac app", "Recent activity"}},
        {"card", {"•••• •••• •••• 4242", "Aug 2028", "Ada Lovelace", "any site, after your Touch ID"},
            {"Auto", "Scripts", "Postal code", "2FA"}},
        {"key", {"zelk run --env DEPLOY_KEY='Deploy key' -- your-command", "for the CI"}, {"Website"}},
        {"note", {"secure note", "hidden", "Scripts"}, {"2FA"}},
        {"value", {"click to copy (Touch ID)", "psql -h host -W db"}, {"Bypass", "Only for", "Notifications"}},
        {"plain", {"db.internal", "a blank called “host”"}, {"Comes back for", "show (Touch ID)"}},
        {"mac", {"zelk sudo only, after you approve each command"}, {"Scripts"}},
        {"code", {"100 200", "imported 2FA code", "Only you can use this code"}, {"Agents", "Account"}},
    };
    for (const auto& [id, shown, absent] : cases) {
        show(id);
        for (const QString& text : shown)
            EXPECT_TRUE(page->shows(text)) << qPrintable(id + ": " + text + " in " + page->texts().join(u'|'));
        for (const QString& name : absent)
            EXPECT_FALSE(page->has(name)) << qPrintable(id + ": " + name);
    }
    // Opening the eight pages fetches what stands there in the open, such as the cardholder, but
    // no card number, password or key. The order is that of cases. card.postal_code is asked for
    // too, but has no value in the fixture and so gets no row.
    QStringList asked;
    for (const QJsonObject& args : service.argsOf("secret"))
        asked.append(args["id"].toString() + u'.' + args["field"].toString());
    EXPECT_THAT(asked,
        ElementsAre("card.cardholder", "card.postal_code", "key.env", "key.notes", "value.notes", "plain.notes"));

    // A button shown twice says which of the two it acts on.
    show("card");
    for (const QString& name : {"show the card number (Touch ID)", "show the CVC (Touch ID)"})
        EXPECT_TRUE(page->has(name)) << qPrintable(name);
}

TEST_F(Reading, SecretsAreShownAndCopiedOnlyBehindTheirPrompts)
{
    const struct {
        QString id, copyButton, showReason, copyReason, shown, copied;
    } cases[] = {
        {"login", "copy the password (Touch ID)", "show the password for Postbox", "copy the password for Postbox",
            "hunter2", "hunter2"},
        {"card", "copy the card number (Touch ID)", "show the card number for Company card",
            "copy the card number for Company card", "4242 4242 4242 4242", "4242424242424242"},
        {"key", "copy the key (Touch ID)", "show the key for Deploy key", "copy the key for Deploy key", "sk-secret",
            "sk-secret"},
        {"note", "copy the note (Touch ID)", "show the note for Safe", "copy the note for Safe", "left 12\nright 40",
            "left 12\nright 40"},
        {"value", "click to copy (Touch ID)", "show the value of db", "copy the value for db", "s3cret", "s3cret"},
    };
    FakeAuthenticator& prompts = platform.authenticator();
    FakePasteboard& pasteboard = platform.pasteboard();
    for (const auto& [id, copyButton, showReason, copyReason, shown, copied] : cases) {
        SCOPED_TRACE(qPrintable(id));
        show(id);
        // After show(), because opening a page makes fetches of its own, which would upset the
        // checks below.
        service.calls.clear();
        prompts.prompts.clear();
        prompts.answer = Prompt::Outcome::cancelled;
        click("show (Touch ID)");
        click(copyButton);
        EXPECT_THAT(reasons(), ElementsAre(showReason, copyReason));
        EXPECT_THAT(service.argsOf("secret"), IsEmpty());

        prompts.answer = Prompt::Outcome::accepted;
        click(copyButton);
        // The card number is shown in groups of four but copied as bare digits, and copying alone
        // doesn't reveal it.
        EXPECT_EQ(pasteboard.text, copied);
        EXPECT_TRUE(pasteboard.concealed);
        EXPECT_FALSE(page->shows(shown));
        if (id != u"value")  // whose card says it in its caption
            EXPECT_FALSE(page->frame("copied").intersects(page->frame("show (Touch ID)")));
        clock.advance(45s);
        EXPECT_EQ(pasteboard.text, std::nullopt);

        click("show (Touch ID)");
        EXPECT_TRUE(page->shows(shown));
        // With the secret already on show, copying asks no more, and the value's button has no
        // "(Touch ID)" in its name.
        click(id == u"value" ? "click to copy" : copyButton);
        EXPECT_EQ(pasteboard.text, copied);
        click("hide");
        EXPECT_FALSE(page->shows(shown));
        // Two refused prompts, then one accepted for the copy and one for the show, make four;
        // copying while it is shown adds none.
        EXPECT_EQ(reasons().size(), 4);
        // Leaves the next round an empty pasteboard, so its checks can't pass on old text.
        pasteboard.clear();
    }
}

TEST_F(Reading, WhatIsNoSecretIsCopiedAtOnce)
{
    FakePasteboard& pasteboard = platform.pasteboard();
    show("login");
    click("click to copy");
    EXPECT_TRUE(page->shows("copied"));
    EXPECT_THAT(page->notices(), ElementsAre("copied"));
    // A code is cleared after 30 seconds: still there at 29, gone at 29 + 1. The caption "copied"
    // goes sooner.
    clock.advance(29s);
    EXPECT_EQ(pasteboard.text, "492817");
    EXPECT_FALSE(page->shows("copied"));
    clock.advance(1s);
    EXPECT_EQ(pasteboard.text, std::nullopt);

    show("plain");
    click("click to copy");
    // A value that isn't secret stays: twice the code's time changes nothing.
    clock.advance(60s);
    EXPECT_EQ(pasteboard.text, "db.internal");
    EXPECT_FALSE(pasteboard.concealed);
    EXPECT_THAT(reasons(), IsEmpty());
}

TEST_F(Reading, ARevealedSecretIsForgottenWhenTheEntryIsModifiedOrSaved)
{
    show("login");
    click("show (Touch ID)");
    // Another entry's change leaves the secret on show; a new "modified" on this one hides it.
    modify("card", {{"name", "Another entry"}});
    EXPECT_TRUE(page->shows("hunter2"));
    modify("login", {{"modified", "2026-06-17T12:00:00Z"}});
    EXPECT_FALSE(page->shows("hunter2"));

    // Within the same second, so that the listing stays the same.
    click("show (Touch ID)");
    edit("login");
    page->fill("saved, type to change it", "changed");
    // Set before the save, so a fetch after it gets the new password, and "hunter2" could only be
    // a leftover.
    secrets["login.password"] = "changed";
    click("Save");
    EXPECT_FALSE(page->shows("hunter2"));
    click("copy the password (Touch ID)");
    EXPECT_EQ(platform.pasteboard().text, "changed");
}

TEST_F(Reading, ALongNoteIsShownWholeAndCanBeCopied)
{
    // 3,000 lines of 12 characters, 36,000 in all, so a field that cut its text short would show.
    const QString note = QString("a long line\n").repeated(3'000);
    secrets["note.notes"] = note;
    show("note");
    click("show (Touch ID)");
    EXPECT_EQ(page->value("Note"), note);
    click("copy the note (Touch ID)");
    EXPECT_EQ(platform.pasteboard().text, note);
}

TEST_F(Reading, APromptThatOutlivesItsPageRevealsNothing)
{
    // No answer leaves the prompt open until finish(), so the page can change underneath it.
    platform.authenticator().answer = std::nullopt;
    show("login");
    click("show (Touch ID)");
    show("mac");
    platform.authenticator().finish(Prompt::Outcome::accepted);
    settle();
    EXPECT_THAT(service.argsOf("secret"), IsEmpty());

    // The other way to be late: the prompt is accepted in time, but the secret itself arrives when
    // another page is up.
    service.hold("secret");
    click("show (Touch ID)");
    platform.authenticator().finish(Prompt::Outcome::accepted);
    show("login");
    service.release("secret");
    settle();
    EXPECT_FALSE(page->shows("open sesame"));
}

TEST_F(Reading, LinksAppsAndRecentActivity)
{
    platform.workspace().installed = {{"org.example.Mail", "Mailer"}};
    // "gone" isn't installed, so the page falls back to the id.
    modify("login", R"({"apps": ["org.example.Mail", "gone"]})"_json);
    // Entry names match whatever their case, so 1 to 6 count as the login's, and 7, for Safe,
    // doesn't. Of those six the page shows the five announced last, which leaves out agent1.
    for (int number = 1; number <= 7; ++number) {
        service.announce("activity",
            {{"op", number % 2 ? "fill" : "code"}, {"ok", true}, {"agent", "agent" + QString::number(number)},
                {"entry", number == 7 ? "Safe" : "POSTBOX"}, {"ts", "2026-06-17T11:00:00Z"}});
    }
    show("login");
    for (const char* text : {"Mailer", "gone", "agent6", "agent2"})
        EXPECT_TRUE(page->shows(text)) << text;
    EXPECT_FALSE(page->shows("agent7") || page->shows("agent1"));

    click("mail.example");
    EXPECT_THAT(platform.workspace().opened, ElementsAre(QUrl("https://mail.example")));
    click("See all");
    EXPECT_EQ(ui.route(), Route::activity);
}

}  // namespace zelk
