/*
 * Checks how remote access is set up and described, first on two plain types and then on the whole
 * tab. NewPIN judges the two typed PINs, and Tailscale::dot turns a status, or none yet, into a
 * line of text. The tab tests give the service canned replies before open(), then compare both the
 * text shown and the exact arguments sent.
 */
#include "features/settings/SettingsWorld.h"
#include "features/settings/remote/NewPIN.h"
#include "features/settings/remote/Tailscale.h"

using namespace zelk;
using testing::ElementsAre;

using RemoteTab = SettingsTest;

TEST(NewPIN, OnlySixMatchingDigitsThatAreNoRunWillDo)
{
    // Each case holds the PIN, its repeat, the problem and whether the form is ready. "4 8-1a5 1 6
    // 2" keeps its digits and is cut to 481516. 890123 passes because 9 to 0 isn't a step of a
    // run, while 987654 falls by one each time and is refused before any repeat. Arabic digits
    // count by value, so the last refused PIN is 123456. A repeat that is merely short, like 4815,
    // is no problem yet but isn't ready either.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {{"4 8-1a5 1 6 2", "481516", "", true},
        {"890123", "890123", "", true}, {"121212", "121212", "", true}, {"481516", "4815", "", false},
        {"481516", "481517", "the two don't match.", false},
        {"777777", "777777", "too easy to guess. pick another.", false},
        {"987654", "", "too easy to guess. pick another.", false},
        {"١٢٣٤٥٦", "", "too easy to guess. pick another.", false}, {"", "", "", false}};
    for (const auto& [first, second, problem, ready] : cases) {
        NewPIN form;
        form.setPin(first);
        form.setRepeated(second);
        EXPECT_EQ(form.problem().value_or(""), problem) << first;
        EXPECT_EQ(form.ready(), ready) << first;
    }
}

TEST(Tailscale, ItsStateIsPutIntoWords)
{
    // An error wins over "running" only while remote is on; with it off, the address is shown and
    // the error is left out. State names are matched exactly, so "Running" is not understood.
    // Without a state to go by, the service's own error is shown.
    const std::pair<std::optional<RemoteStatus>, const char*> cases[] = {
        {std::nullopt, "checking"},
        {{{.on = true, .tailscale = "running", .error = "no port"}}, "no port"},
        {{{.on = true, .tailscale = "running"}}, "connected, but zelk isn't reachable yet"},
        {{{.tailscale = "running", .ip = "100.64.0.1", .error = "no port"}}, "connected, this Mac is 100.64.0.1"},
        {{{.tailscale = "Running"}}, "zelk can't tell if it's running"},
        {{{.tailscale = "unknown", .error = "not in this service"}}, "not in this service"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(Tailscale::dot(status).text, text);
}

TEST_F(RemoteTab, APINIsSentOnlyAfterThePrompt)
{
    const Ui tab = open("remote");
    const auto choosePIN = [&] {
        tab.click("Set PIN…");
        const Ui sheet = Ui::front();
        // Twelve digits in one go: the first six fill the PIN and the other six its repeat.
        sheet.type("481516481516");  // the focus moves on by itself
        sheet.press(Qt::Key_Return);
        settle();
    };
    platform.authenticator().answer = Prompt::Outcome::failed;
    choosePIN();
    EXPECT_TRUE(tab.shows("the PIN wasn't changed"));
    // A failed prompt must stop the PIN before it reaches the service, not just report the
    // failure.
    EXPECT_TRUE(service.argsOf("remote_set_pin").isEmpty());

    platform.authenticator().answer = Prompt::Outcome::accepted;
    service.reply("remote_set_pin", R"({"pin_set": true})"_json);
    choosePIN();
    // One call in all, with the PIN once and not the twelve typed digits. The earlier failure
    // message has to be gone as well.
    EXPECT_THAT(service.argsOf("remote_set_pin"), ElementsAre(R"({"pin": "481516"})"_json));
    EXPECT_FALSE(tab.shows("the PIN wasn't changed"));
    EXPECT_TRUE(tab.shows("no devices yet"));
}

TEST_F(RemoteTab, AServiceWithoutRemoteIsNotAskedForAPIN)
{
    // The service answers with nothing but an error, so the tab gives the reason and offers no
    // button that couldn't work.
    service.reply("remote_status", R"({"tailscale": "unknown", "error": "this service has no remote"})"_json);
    const Ui tab = open("remote");
    settle();
    EXPECT_TRUE(tab.shows("this service has no remote"));
    EXPECT_FALSE(tab.has("Set PIN…"));
}

TEST_F(RemoteTab, DevicesAreRemovedAtOnceAndRemoteIsTurnedOffBehindAQuestion)
{
    // The test clock stands on June 17, 2026, so June 16 reads "yesterday" while March 2 is given
    // as a date. With pin_set true the button offers to set the PIN again.
    service.reply(
        "remote_status", R"({"pin_set": true, "on": true, "locked": true, "url": "https://zelk.test", "devices":
        [{"id": "d", "name": "Phone", "os": "iOS", "paired": "2026-03-02T10:00:00Z", "seen": "2026-06-16T10:00:00Z"}]})"_json);
    const Ui tab = open("remote");
    EXPECT_TRUE(tab.shows("iOS, paired Mar 2, last used yesterday"));
    EXPECT_TRUE(tab.has("Set PIN Again…"));

    // Remove sends its request without a question, and a refusal is shown in the service's words.
    service.fail("remote_forget", "no such device");
    tab.click("Remove");
    settle();
    EXPECT_THAT(service.argsOf("remote_forget"), ElementsAre(R"({"id": "d"})"_json));
    EXPECT_TRUE(tab.shows("no such device"));

    service.reply("remote_off", QJsonObject());
    // Cancel comes first: the check at the top of the second round proves that it left remote on.
    // The canned remote_status still says "on" after Turn Off, so the tab has to go by the reply
    // to remote_off.
    for (const char* answer : {"Cancel", "Turn Off"}) {
        EXPECT_TRUE(tab.shows("https://zelk.test"));
        tab.click("Turn Off…");
        Ui::answerAlert(answer);
        settle();
    }
    EXPECT_FALSE(tab.shows("https://zelk.test") || tab.has("Turn Off…"));
}
