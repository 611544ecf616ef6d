/*
 * Exercises the Linux platform against a sandboxed home, where environment variables and small
 * files stand for the desktop. Each test sets the environment before it builds a LinuxPlatform or
 * a SingleInstance, so that the object starts out under those values. The results are then read
 * back from both sides: through the platform's own interface and from the files or sockets that it
 * leaves in the home.
 */
#include "platform/linux/LinuxPlatform.h"
#include "core/ZelkError.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/SingleInstance.h"
#include "support/Printing.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

#include <QLocalSocket>

namespace zelk {
namespace {

TEST(LinuxPlatform, FallsBackWithoutADesktop)
{
    Sandbox home;
    // No D-Bus transport has this name, so a connection to the system bus cannot be made. What
    // follows must then give an empty answer, a refusal or a ZelkError instead of waiting for a
    // service.
    home.setEnv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
    LinuxPlatform platform;
    platform.notifications().post({.id = "notice", .title = "nobody shows this"});
    EXPECT_FALSE(await(platform.notifications().reachable()));
    EXPECT_EQ(await(platform.session().idleTime()), std::nullopt);
    EXPECT_FALSE(platform.session().reportsIdleTime());
    EXPECT_TRUE(platform.workspace().addTrayItem()->geometry().isEmpty());
    EXPECT_FALSE(platform.keyboard().permitted());
    EXPECT_FALSE(await(platform.keyboard().permit()));
    EXPECT_THAT(platform.keyboard().refusal().toStdString(), testing::HasSubstr("no remote desktop portal"));
    EXPECT_FALSE(await(platform.keyboard().front()));
    EXPECT_TRUE(platform.workspace().runningApplications().isEmpty());
    EXPECT_THROW(await(platform.screens().capture()), ZelkError);
    EXPECT_THROW(await(platform.keyring().read({})), ZelkError);
    EXPECT_FALSE(platform.updateFeed().exists());
}

TEST(LinuxPlatform, TheLoginItemIsAnAutostartEntry)
{
    const Sandbox home;
    LinuxPlatform platform;
    LoginItem& item = platform.loginItem();
    const QString entry = ".config/autostart/zelk.desktop";

    // Removing an entry that does not exist yet must pass without an error.
    item.setRegistered(false);
    item.setRegistered(true);
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);
    EXPECT_EQ(DesktopEntry::read(home.path(entry))->value("Icon"), "zelk");
    // Desktops treat an autostart entry with Hidden=true as deleted. The status has to follow that
    // although the file is still there, and unregistering must still remove the file.
    home.write(entry, contentsOf(home.path(entry)) + "Hidden=true\n");
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
    item.setRegistered(false);
    EXPECT_FALSE(QFile::exists(home.path(entry)));

    // Writing a file below the entry's path turns that path into a folder, so the entry itself can
    // no longer be written.
    home.write(entry + "/in the way", "");
    EXPECT_THROW(item.setRegistered(true), ZelkError);
}

TEST(LinuxPlatform, ADevelopmentRunKeepsItsLoginItemInItsOwnFolder)
{
    Sandbox home;
    home.setEnv("ZELK_HOME", home.path("demo"));
    LinuxPlatform platform;
    LoginItem& item = platform.loginItem();

    item.setRegistered(true);
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);
    EXPECT_TRUE(QFile::exists(home.path("demo/autostart/zelk.desktop")));
    // The usual folder must not even be created, or the development run would have touched the
    // real login items.
    EXPECT_FALSE(QFile::exists(home.path(".config/autostart")));
    item.setRegistered(false);
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
}

TEST(LinuxPlatform, TheTrayIconFollowsPlasmasPanelRatherThanTheApps)
{
    const struct {
        const char* desktop;
        const char* theme;
        const char* scheme;
        bool dark;
    } cases[] = {
        {"KDE", "breeze-dark", "", true},  // Breeze Twilight: light apps, dark panel
        {"KDE", "breeze-light", "[Colors:Window]\nForegroundNormal=252,252,252\n", false},
        {"KDE", "", "[Colors:Window]\nForegroundNormal=252,252,252\n", true},  // Breeze follows the colour scheme
        {"KDE", "", "[Colors:Window]\nForegroundNormal=35,38,41\n", false},
        {"KDE", "mine", "", false},  // a theme without colours, under a scheme that says none
        {"GNOME", "breeze-light", "", true},
    };
    // A new sandbox for each case keeps one case's plasmarc and kdeglobals from reaching the next.
    // Light text such as 252,252,252 implies a dark panel and 35,38,41 a light one, but a named
    // Breeze theme wins over the scheme: breeze-light stays light under light text.
    for (const auto& [desktop, theme, scheme, dark] : cases) {
        Sandbox home;
        home.setEnv("XDG_CURRENT_DESKTOP", desktop);
        home.setEnv("XDG_CONFIG_HOME", home.path(".config"));
        home.setEnv("XDG_DATA_DIRS", "/usr/share");
        // An empty theme stands for a missing plasmarc, which is not the same as a file with an
        // empty name.
        if (*theme)
            home.write(".config/plasmarc", QByteArray("[Theme]\nname=") + theme + '\n');
        home.write(".config/kdeglobals", scheme);
        LinuxPlatform platform;
        // The apps are light in every case, so a tray that merely copied their preference would
        // fail the dark ones.
        ASSERT_FALSE(platform.workspace().prefersDark());
        EXPECT_EQ(platform.workspace().hasDarkTray(), dark) << desktop << ' ' << theme << ' ' << scheme;
    }
}

TEST(DesktopEntry, AnyPathSurvivesAsItsCommand)
{
    const Sandbox home;
    const QString path = "/opt/it's \"100%\" $HOME\\`x`\n%u/zelk-app";
    // Two layers of escaping meet here. Quoting turns $ into \$, the string value then doubles
    // that backslash, and % becomes %% so that it is not read as a field code.
    EXPECT_EQ(DesktopEntry::execValue("/a $b%"), R"("/a \\$b%%")");
    const QString file = home.write("a.desktop", "[Desktop Entry]\nExec=" + DesktopEntry::execValue(path).toUtf8());
    EXPECT_EQ(DesktopEntry::read(file)->command(), QStringList{path});
}

TEST(SingleInstance, ASecondLaunchReopensTheFirst)
{
    Sandbox home;
    // With 200 letters in one folder name, a socket path below it exceeds the roughly 108 bytes
    // that Linux allows for a socket address. Claiming has to work all the same.
    const QString deep = home.path(QString(200, 'd'));
    home.setEnv("ZELK_HOME", deep);
    int reopened = 0;
    // The optional lets the test destroy the first instance halfway, which is what gives up its
    // claim.
    std::optional<SingleInstance> first(std::in_place, [&] { ++reopened; });
    ASSERT_TRUE(first->claim());
    // The failed claim is also what notifies the first instance, whose callback then runs once.
    EXPECT_FALSE(SingleInstance({}).claim());
    EXPECT_TRUE(eventually([&] { return reopened == 1; }));

    home.setEnv("ZELK_HOME", home.path("another"));
    EXPECT_TRUE(SingleInstance({}).claim());
    home.setEnv("ZELK_HOME", deep);
    first.reset();
    EXPECT_TRUE(SingleInstance({}).claim());
}

TEST(SingleInstance, ALaterLaunchHandsOverOnlyWhatALauncherGives)
{
    Sandbox home;
    home.setEnv("ZELK_HOME", home.path("zelk"));
    QStringList tokens;
    // The token is in the environment while the callback runs, so it is read here; after the call
    // it must be gone again.
    SingleInstance first([&] { tokens.append(qEnvironmentVariable("XDG_ACTIVATION_TOKEN", "none")); });
    ASSERT_TRUE(first.claim());
    // Only the first launch carries a usable token. One with a space, one of 5000 characters and
    // an empty message each reopen the app without a token, and no other variable is taken over.
    const QByteArray launches[] = {"XDG_ACTIVATION_TOKEN=kwin-1_TIME42\nDESKTOP_STARTUP_ID=\n",
        "XDG_ACTIVATION_TOKEN=a b\nLD_PRELOAD=/tmp/evil.so\n", "XDG_ACTIVATION_TOKEN=" + QByteArray(5000, 'x'), ""};
    for (const QByteArray& launch : launches) {
        QLocalSocket later;
        later.connectToServer(home.path("zelk/.app.socket"));
        ASSERT_TRUE(later.waitForConnected(1000));
        later.write(launch);
        later.disconnectFromServer();
        const qsizetype heard = tokens.size();
        // Waiting for exactly one more call before the next launch keeps the tokens in the order
        // of the launches.
        EXPECT_TRUE(eventually([&] { return tokens.size() == heard + 1; })) << launch.left(40).constData();
    }
    EXPECT_EQ(tokens, (QStringList{"kwin-1_TIME42", "none", "none", "none"}));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << "a token serves once";
    EXPECT_FALSE(qEnvironmentVariableIsSet("LD_PRELOAD"));
}

}  // namespace
}  // namespace zelk
