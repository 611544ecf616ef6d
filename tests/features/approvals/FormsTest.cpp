/*
 * Tests the forms behind the approval dialogs without a window. Each form is made from decoded
 * JSON and given a callback that appends its reply to a list, so an empty list means that nothing
 * was approved. Tests set a form's state directly, start a confirmation and then compare its
 * problem text, the prompts and the replies. Leaving the authenticator without an answer, or
 * holding the account's gate, lets a test change a form while its check is under way.
 */
#include "features/approvals/browser/BrowserApproval.h"
#include "features/approvals/bypass/BypassConsent.h"
#include "features/approvals/change/ChangeApproval.h"
#include "features/approvals/command/CommandApproval.h"
#include "features/approvals/password/MacPasswordForm.h"
#include "features/approvals/site/SiteApproval.h"
#include "support/World.h"

using namespace zelk;
using testing::ElementsAre;
using testing::IsEmpty;
using Outcome = Prompt::Outcome;

namespace {

struct Forms : WorldTest {
    // The request type is taken from the form's own `request` member, so a test names only the
    // form.
    template <typename Form>
    std::shared_ptr<Form> make(const QJsonObject& args)
    {
        using Request = std::remove_const_t<decltype(Form::request)>;
        return std::make_shared<Form>(Request::decode(args), [this](QJsonObject reply) { replies.append(reply); });
    }

    QList<QJsonObject> replies;
    FakeAuthenticator& prompts = platform.authenticator();
};

/// With brackets around the blanks that have nothing yet.
QString previewOf(const CommandApproval& form)
{
    QString shown;
    for (const auto& [text, missing] : form.preview())
        shown += missing ? '[' + text + ']' : text;
    return shown;
}

}  // namespace

TEST_F(Forms, OnlyTheDomainItselfAllowsASite)
{
    const auto form = make<SiteApproval>(R"({"site": "login.Example.com", "domain": "Example.com"})"_json);
    for (const char* wrong : {"", "login.example.com", "www.example.com", "example.com.", "example.com\n"}) {
        form->typed = wrong;
        form->allow();
    }
    EXPECT_THAT(replies, IsEmpty());

    // Case is ignored, and so are spaces and tabs around the domain, unlike the line break above.
    form->typed = " \tEXAMPLE.com ";
    form->allow();
    // The form itself replies to each allow, so one form can show both values of `remember`.
    form->remember = false;
    form->allow();
    EXPECT_THAT(replies,
        ElementsAre(R"({"approved": true, "remember": true})"_json, R"({"approved": true, "remember": false})"_json));
}

TEST_F(Forms, AnEmptyDomainCanNeverBeAllowed)
{
    // The domain is missing, empty or blank here. Trimmed input of "" would equal it, so comparing
    // the two is not enough to refuse. Typing the site's own name doesn't help either.
    for (const QJsonObject& args :
        {QJsonObject(), R"({"site": "evil.com", "domain": ""})"_json, R"({"domain": " "})"_json}) {
        const auto form = make<SiteApproval>(args);
        for (const char* typed : {"", " ", "evil.com"}) {
            form->typed = typed;
            form->allow();
        }
    }
    EXPECT_THAT(replies, IsEmpty());
}

TEST_F(Forms, TheNewSiteIsShownWholeWithItsDomainStrong)
{
    // The second part is the strong one. It is split off only if the site ends in exactly the
    // given domain: a.b.com with b.com gives “a.” and “b.com”. With no domain, or with B.com in
    // another case, the whole site is strong.
    const std::pair<QJsonObject, SiteApproval::Host> cases[] = {
        {R"({"site": "a.b.com", "domain": "b.com"})"_json, {"a.", "b.com"}},
        {R"({"site": "a.b.com"})"_json, {"", "a.b.com"}},
        {R"({"site": "a.b.com", "domain": "B.com"})"_json, {"", "a.b.com"}},
    };
    for (const auto& [args, host] : cases)
        EXPECT_EQ(make<SiteApproval>(args)->host(), host);
}

TEST_F(Forms, AFailedPromptIsNamedAndCanBeTriedAgain)
{
    const auto change = make<ChangeApproval>(R"({"agent": "A", "entry": "E", "pin": true})"_json);
    // The request allows a PIN, but it isn't used while biometrics are there.
    EXPECT_FALSE(change->check.usePIN());
    prompts.answer = Outcome::cancelled;
    await(change->confirm());
    EXPECT_EQ(change->check.problem(), "Touch ID didn't go through. try again, or Not now.");

    prompts.hasBiometrics = false;
    const auto command = make<CommandApproval>({});
    await(command->confirm());
    // The message names both the check that failed and this form's own refusal button.
    EXPECT_EQ(command->check.problem(), "the password didn't go through. try again, or Don’t Allow.");
    EXPECT_THAT(replies, IsEmpty());

    prompts.answer.reset();
    change->confirm();
    // A second confirm while the prompt is up asks for nothing more.
    change->confirm();
    EXPECT_EQ(change->check.problem(), std::nullopt);
    prompts.finish(Outcome::accepted);
    EXPECT_THAT(replies, ElementsAre(R"({"approved": true})"_json));
    // Four confirms led to three prompts, because the repeated one was ignored. A command without
    // text is quoted as “?”.
    EXPECT_THAT(
        prompts.reasons(), ElementsAre("let A change it for E", "let an agent run `?`", "let A change it for E"));
}

TEST_F(Forms, OnlyTheServiceCanPassAPIN)
{
    openVault();
    prompts.hasBiometrics = false;
    const auto form = make<ChangeApproval>(R"({"pin": true})"_json);
    // Five digits are not a whole PIN, so the service isn't even asked.
    form->check.setPIN("12345");
    await(form->confirm());
    EXPECT_THAT(service.calls, IsEmpty());

    // Only a boolean true passes, so the string "true" fails. The tries left must be a whole
    // number: 1.5, or a result that isn't an object, reads as 0.
    const std::pair<QJsonValue, const char*> wrong[] = {
        {R"({"ok": false, "left": 2})"_json, "that's not the PIN. 2 tries left."},
        {R"({"ok": "true", "left": 1})"_json, "that's not the PIN. 1 try left."},
        {R"({"left": 1.5})"_json, "that's not the PIN. 0 tries left."},
        {true, "that's not the PIN. 0 tries left."},
    };
    for (const auto& [result, problem] : wrong) {
        service.reply("check_pin", result);
        form->check.setPIN("000000");
        await(form->confirm());
        EXPECT_EQ(form->check.problem(), problem);
        // A refused PIN is cleared, so it has to be typed anew for the next try.
        EXPECT_EQ(form->check.pin(), "");
    }
    EXPECT_THAT(replies, IsEmpty());

    service.reply("check_pin", R"({"ok": true})"_json);
    form->check.setPIN("123456");
    await(form->confirm());
    EXPECT_EQ(service.argsOf("check_pin").last(), R"({"pin": "123456"})"_json);
    EXPECT_THAT(replies, ElementsAre(R"({"approved": true})"_json));
    // A PIN that passes replaces the system prompt and doesn't come on top of it.
    EXPECT_THAT(prompts.prompts, IsEmpty());
}

TEST_F(Forms, APINThatCannotBeCheckedGivesWayToThePassword)
{
    prompts.hasBiometrics = false;
    const auto form = make<ChangeApproval>(R"({"pin": true, "action": "replace it"})"_json);
    form->check.setPIN("123456");
    // No vault was opened, so the service isn't running. This confirm only explains that and
    // switches to the password; it takes another one to bring up the prompt. The button's name
    // comes from the action “replace it”.
    await(form->confirm());
    EXPECT_EQ(form->check.problem(), "the zelk service isn't running. click Replace to use the Mac password.");
    EXPECT_FALSE(form->check.usePIN());
    EXPECT_THAT(prompts.prompts, IsEmpty());

    await(form->confirm());
    EXPECT_EQ(prompts.prompts.size(), 1);
    EXPECT_THAT(replies, ElementsAre(R"({"approved": true})"_json));
}

TEST_F(Forms, ThePreviewFillsBlanksInTheCommandsOwnTextOnly)
{
    const auto form = make<CommandApproval>(R"({"command": "x {{{a}}} {{key}} {{a}} {{old}} {{A}} {{}}", "blanks": [
        {"name": "a"}, {"name": "key", "secret": true}, {"name": "old", "saved": true}, {"name": "", "value": "v"}]})"_json);
    // The outer braces around a stay, and a saved value shows as twelve dots. Names are matched by
    // case, so {{A}} is plain text, while {{}} belongs to the blank with the empty name and
    // becomes v.
    EXPECT_EQ(previewOf(*form), "x {[a]} [key] [a] •••••••••••• {{A}} v");

    BlankInput& key = form->inputs[1];
    // A typed value that looks like a blank is not filled in again. Otherwise the key would turn
    // up where a stands.
    form->inputs[0].text = "{{key}}";
    form->inputs[2].text = "new";
    // The family is one character to a reader though it consists of several code points, so with a
    // and b it makes three dots, not more.
    key.text = "ab👨‍👩‍👧";
    EXPECT_EQ(previewOf(*form), "x {{{key}}} ••• {{key}} new {{A}} v");
    key.text = "twenty characters ..";
    // The twenty characters are shown as twelve dots, so a longer secret doesn't reveal its
    // length.
    EXPECT_EQ(key.shownValue(), "••••••••••••");
    key.shown = true;
    EXPECT_EQ(key.shownValue(), "twenty characters ..");
}

TEST_F(Forms, ACommandRunsOnceEveryBlankHasSomething)
{
    const auto form = make<CommandApproval>(R"({"blanks": [{"name": "typed"}, {"name": "kept", "saved": true},
        {"name": "reused", "value": "proposed", "elsewhere": []}]})"_json);
    // White space alone counts as nothing, so the confirm stops before any prompt.
    form->inputs[0].text = " \n";
    await(form->confirm());
    EXPECT_THAT(prompts.prompts, IsEmpty());

    form->inputs[0].text = " word ";
    form->inputs[2].setReused(true);
    await(form->confirm());
    // The typed value keeps its outer spaces. A saved blank needs no text and starts as
    // remembered. Reuse sends an empty value in place of “proposed”.
    EXPECT_THAT(replies, ElementsAre(R"({"approved": true, "values": [" word ", "", ""],
        "remember": [false, true, false], "reuse": [false, false, true]})"_json));

    // Taking reuse back doesn't restore the proposed value, so the blank is empty and has to be
    // filled.
    form->inputs[2].setReused(false);
    EXPECT_FALSE(form->allFilled());
    EXPECT_EQ(make<CommandApproval>({})->allowed(), R"({"approved": true})"_json);
}

TEST_F(Forms, WhatIsTakenBackDuringThePromptIsNotAllowed)
{
    prompts.answer.reset();
    const auto command = make<CommandApproval>(R"({"blanks": [{"name": "folder", "value": "tmp"}]})"_json);
    command->confirm();
    // The form was complete when the prompt came up. It has to be checked again when the prompt
    // passes, or a command would be allowed without its value.
    command->inputs[0].text = "";
    prompts.finish(Outcome::accepted);

    const auto bypass = make<BypassConsent>({});
    bypass->understood = true;
    bypass->confirm();
    bypass->understood = false;
    prompts.finish(Outcome::accepted);

    EXPECT_THAT(replies, IsEmpty());
    // Both forms must be ready for another try, although the accepted prompt led to no reply.
    EXPECT_FALSE(command->check.busy() || bypass->busy());
}

TEST_F(Forms, BlanksOfOneNameShareAnInputAndEachGetTheirItem)
{
    const auto form = make<CommandApproval>(R"({"command": "{{a}}", "blanks": [
        {"name": "a", "saved": true}, {"name": "b", "value": "2"}, {"name": "a", "secret": true}]})"_json);
    ASSERT_EQ(form->inputs.size(), 2);
    // The first “a” is saved but the other isn't, so the input they share still needs a text.
    EXPECT_FALSE(form->allFilled());
    form->inputs[0].text = "1";
    // One of the two is secret, which is enough to mask the shared input.
    EXPECT_EQ(previewOf(*form), "•");
    // Two inputs give three values, in the order of the blanks: a is 1, b is 2 and a is 1 again.
    EXPECT_EQ(form->allowed()["values"], R"(["1", "2", "1"])"_jsonArray);
}

TEST_F(Forms, TheServiceGetsOnlyThePasswordThatWasChecked)
{
    FakeAccount& account = platform.account();
    account.password = " open sesame ";
    const auto form = make<MacPasswordForm>({});
    // With nothing typed, no check is made, so this one isn't in the list of checked passwords
    // below.
    await(form->save());
    // The account's password has spaces around it. They are neither trimmed nor ignored, so this
    // one is wrong, and it stays in the field.
    form->password = "open sesame";
    await(form->save());
    EXPECT_EQ(form->problem(), "that isn't this Mac's password.");
    EXPECT_EQ(form->password(), "open sesame");

    account.gate.hold();
    form->password = " open sesame ";
    form->save();
    // Changing the field during the check has no effect on the reply, and the second save starts
    // no other check.
    form->password = "typed during the check";
    form->save();
    account.gate.release();
    EXPECT_THAT(account.checked, ElementsAre("open sesame", " open sesame "));
    EXPECT_THAT(replies, ElementsAre(R"({"saved": true, "password": " open sesame "})"_json));
}

TEST_F(Forms, TheHoursAskedForAreOfferedAndChosen)
{
    const QString usual = "1 day|1 week|Until I turn it off";
    // Each row has the hours asked for, the choices offered and the hours chosen, where 0 means no
    // end. Zero, negative and fractional hours choose no end. Up to 47 a choice is worded in
    // hours, from 48 in rounded days: 60 reads as 3 days but stays 60 hours. Choices are ordered
    // by length, so 169 hours comes after a week. Larger numbers are cut to mostHours.
    const std::tuple<double, QString, qint64> cases[] = {
        {0, usual, 0},
        {-1e30, usual, 0},
        {1.5, usual, 0},
        {24, usual, 24},
        {168, usual, 168},
        {12, "12 hours|" + usual, 12},
        {47, "1 day|47 hours|1 week|Until I turn it off", 47},
        {48, "1 day|2 days|1 week|Until I turn it off", 48},
        {60, "1 day|3 days|1 week|Until I turn it off", 60},
        {169, "1 day|1 week|7 days|Until I turn it off", 169},
        {0x1p62, "1 day|1 week|36500 days|Until I turn it off", BypassRequest::mostHours},
        {1e300, "1 day|1 week|36500 days|Until I turn it off", BypassRequest::mostHours},
    };
    for (const auto& [asked, labels, hours] : cases) {
        SCOPED_TRACE(asked);
        const auto form = make<BypassConsent>({{"hours", asked}});
        QStringList offered;
        for (const BypassConsent::Choice& choice : form->durations)
            offered.append(choice.label);
        EXPECT_EQ(offered.join('|'), labels);

        form->understood = true;
        await(form->confirm());
        // Taking the reply leaves the list empty for the next row. The test clock stands still
        // between the confirm and this check, so the times match exactly.
        EXPECT_EQ(Json(replies.takeLast()).date("until"),
            hours ? std::optional(Clock::now().addSecs(hours * 3600)) : std::nullopt);
    }
}

TEST_F(Forms, BypassNeedsTheTickAndThePromptAndRunsFromThePrompt)
{
    openVault(R"([{"id": "1", "name": "Visa", "kind": "card"}])"_jsonArray);
    const auto form = make<BypassConsent>(R"({"entry": "Visa", "entry_id": "1", "hours": 2})"_json);
    // Without the tick, no prompt comes up.
    await(form->confirm());
    EXPECT_THAT(prompts.prompts, IsEmpty());

    form->understood = true;
    prompts.answer = Outcome::failed;
    await(form->confirm());
    EXPECT_EQ(form->problem(), "Touch ID didn't go through, so bypass stays off.");

    prompts.answer.reset();
    prompts.hasBiometrics = false;
    form->confirm();
    EXPECT_EQ(form->problem(), std::nullopt);
    clock.advance(1min);
    prompts.finish(Outcome::accepted);
    EXPECT_EQ(prompts.reasons().last(), "turn on bypass for Visa");
    // The two hours run from the end of the prompt: a minute passes while it is open, so a start
    // at 12:00 gives 14:01. The method is “password” because biometrics were turned off before
    // this try.
    EXPECT_THAT(replies,
        ElementsAre(QJsonObject{{"granted", true}, {"auth", "password"}, {"until", "2026-06-17T14:01:00Z"},
            {"statement",
                "i understand an agent can pay with my Visa card anywhere without asking me, "
                "and an agent that's been tricked could pay the wrong site."}}));
}

TEST_F(Forms, ABrowsersFailureStaysThroughTheNextTry)
{
    const auto form = make<BrowserApproval>(R"({"name": "Arc"})"_json);
    prompts.answer = Outcome::cancelled;
    await(form->allow());
    prompts.answer.reset();
    form->allow();
    // The earlier failure is still shown while the new prompt is up. Changes and bypass, in
    // contrast, clear theirs as soon as a new try starts.
    EXPECT_EQ(form->problem(), "Touch ID didn't go through.");
    EXPECT_THAT(replies, IsEmpty());

    prompts.finish(Outcome::accepted);
    EXPECT_THAT(replies, ElementsAre(R"({"approved": true})"_json));
    EXPECT_EQ(prompts.reasons().last(), "let Arc fill your logins");
}
