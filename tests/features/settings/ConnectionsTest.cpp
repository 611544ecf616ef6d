/*
 * Tests the agents and browser tabs of the settings and the code under them that runs an external
 * program. Small shell scripts take the place of that program, so a test decides what it prints,
 * how it fails and whether it ever ends. The connection state lives outside the tab, in the
 * script's marker file or the service's answers, and the tab has to read it again after each
 * change.
 */
#include "features/settings/SettingsWorld.h"
#include "features/settings/agents/AgentSettings.h"

using namespace zelk;
using testing::ElementsAre;

namespace {

struct Connections : SettingsTest {
    /// A stand-in for the service's command line.
    QString program(const QByteArray& script)
    {
        // The counter gives each script a path of its own, so one test can use several without
        // overwriting the first.
        const QString path = sandbox.write("service" + QString::number(++programs), "#!/bin/sh\n" + script);
        // The owner needs the right to read as well as to execute, because the shell opens the
        // script as a file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    int programs = 0;
};

}  // namespace

TEST_F(Connections, AnAgentIsConnectedOrTheTabSaysWhyNot)
{
    // The second argument selects the case: "--json" prints the list, "a" fails with a message,
    // and "b" creates ~/done. Later lists read that file, so B turns to connected only when the
    // tab asks for the list again.
    const Ui tab = Ui::show(AgentSettings(std::make_shared<AgentConnections>(program(R"(case $2 in
        --json) test -e ~/done && done=true
            echo '[{"id": "a", "name": "A", "installed": true}, {"id": "c", "name": "Absent"}, {"name": "no id"},
                   {"id": "b", "name": "B", "installed": true, "connected": '${done:-false}'}]';;
        a) echo 'zelk: its settings are read-only' >&2; exit 1;;
        b) touch ~/done;;
        esac)"))),
        QSize(560, 600));
    // Four agents are listed but two can be connected: Absent isn't marked as installed, and the
    // third has no id to connect by.
    ASSERT_TRUE(eventually([&] { return tab.texts().count("Connect") == 2; }));
    tab.click("Connect", 0);
    ASSERT_TRUE(eventually([&] { return tab.has("its settings are read-only") && !tab.has("Connecting…"); }));
    tab.click("Connect", 1);
    ASSERT_TRUE(eventually([&] { return tab.has("Connected") && tab.isEnabled("Connect"); }));
    // The success with B must also clear the problem that A left behind.
    EXPECT_FALSE(tab.shows("read-only") || tab.shows("Absent"));
    for (const QString& line : {"/plugin marketplace add tamrix/zelk", "/plugin install zelk@zelk", "zelk mcp"})
        EXPECT_TRUE(tab.has("copy " + line)) << qPrintable(line);
}

TEST_F(Connections, ACommandThatMisbehavesStillEnds)
{
    // Sends 20 MB to both output streams and then fails. Both have to be drained, or the script
    // would block on a full pipe and never end, and what is kept of the message must stay under
    // 100,000 characters.
    const QString flood = program("head -c 20000000 /dev/zero | tr '\\0' x | tee /dev/stderr; exit 1");
    EXPECT_TRUE(await(OtherAgent::list(flood)).isEmpty());
    EXPECT_LT(await(OtherAgent::connect(flood, "a"))->size(), 100'000);
    EXPECT_EQ(await(OtherAgent::connect("/nowhere", "a")), "zelk isn't in the app bundle");

    // With exec, sleep takes the place of the shell, so ending the process ends the sleep and
    // leaves no child behind. The minute passes on the test clock, so nobody waits for it.
    Task<std::optional<QString>> endless = OtherAgent::connect(program("exec sleep 1000"), "a");
    clock.advance(1min);
    EXPECT_EQ(await(std::move(endless)), "zelk connect didn't finish within a minute");
}

TEST_F(Connections, TheApplicationCanEndWhileAnAgentIsBeingConnected)
{
    const auto agents = std::make_shared<AgentConnections>(program("exec sleep 1000"));
    // The script is still running when the test ends. Tearing everything down in that state is the
    // real check, and connecting() only proves that it had begun.
    agents->connect("a");
    EXPECT_EQ(agents->connecting(), "a");
}

TEST_F(Connections, ApprovalsReadForgottenOnlyWhenTheyAre)
{
    const auto agents = std::make_shared<AgentConnections>();
    service.fail("forget_approvals", "the vault is locked");
    await(agents->forgetApprovals());
    // A refusal must not read as success: the flag stays false and the service's reason is shown
    // until a later try goes through.
    EXPECT_FALSE(agents->forgot());
    EXPECT_EQ(agents->problem(), "the vault is locked");
    service.reply("forget_approvals", QJsonValue());
    await(agents->forgetApprovals());
    EXPECT_TRUE(agents->forgot());
}

TEST_F(Connections, TheBrowserTabFollowsTheService)
{
    platform.workspace().installed = {{"com.brave.Browser", "Brave"}, {"com.google.Chrome", "Google Chrome"}};
    engine.browsers = QStringList{"Google Chrome"};
    // The team is a number here and not a text, and the row still has to appear, with "?" in the
    // place of what can't be read.
    service.reply("browsers", R"({"trusted": [{"name": "Odd", "team": 7, "bundle": "org.odd"}]})"_json);
    const Ui tab = open("browser");
    EXPECT_TRUE(tab.shows("signed by ? ()"));
    EXPECT_TRUE(tab.shows("Turn on Developer mode"));
    tab.click("Extensions Page");
    // Chrome is already connected, so the page opens in Brave, the one that still lacks the
    // extension.
    EXPECT_THAT(platform.workspace().openedWith,
        ElementsAre(std::pair(QUrl("chrome://extensions"), QString("com.brave.Browser"))));

    // Set before the click, so that the list read after forgetting is already empty. The
    // announcement then connects Brave too, and with no browser left to set up the instructions
    // go.
    service.reply("browsers", QJsonObject());
    tab.click("Forget");
    service.announce("browser", R"({"browsers": ["Google Chrome", "Brave"]})"_json);
    settle();
    EXPECT_THAT(service.argsOf("forget_browser"), ElementsAre(R"({"bundle": "org.odd"})"_json));
    EXPECT_FALSE(tab.shows("Odd") || tab.shows("Developer mode") || tab.has("Extensions Page"));
}
