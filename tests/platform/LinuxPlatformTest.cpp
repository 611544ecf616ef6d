#include "platform/linux/LinuxPlatform.h"
#include "core/ZelkError.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/SingleInstance.h"
#include "support/Printing.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

namespace zelk {
namespace {

TEST(LinuxPlatform, FallsBackWithoutADesktop)
{
    Sandbox home;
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

    item.setRegistered(false);
    item.setRegistered(true);
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);
    EXPECT_EQ(DesktopEntry::read(home.path(entry))->value("Icon"), "zelk");
    home.write(entry, contentsOf(home.path(entry)) + "Hidden=true\n");
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
    item.setRegistered(false);
    EXPECT_FALSE(QFile::exists(home.path(entry)));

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
    EXPECT_FALSE(QFile::exists(home.path(".config/autostart")));
    item.setRegistered(false);
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
}

TEST(DesktopEntry, AnyPathSurvivesAsItsCommand)
{
    const Sandbox home;
    const QString path = "/opt/it's \"100%\" $HOME\\`x`\n%u/zelk-app";
    EXPECT_EQ(DesktopEntry::execValue("/a $b%"), R"("/a \\$b%%")");
    const QString file = home.write("a.desktop", "[Desktop Entry]\nExec=" + DesktopEntry::execValue(path).toUtf8());
    EXPECT_EQ(DesktopEntry::read(file)->command(), QStringList{path});
}

TEST(SingleInstance, ASecondLaunchReopensTheFirst)
{
    Sandbox home;
    const QString deep = home.path(QString(200, 'd'));
    home.setEnv("ZELK_HOME", deep);
    int reopened = 0;
    std::optional<SingleInstance> first(std::in_place, [&] { ++reopened; });
    ASSERT_TRUE(first->claim());
    EXPECT_FALSE(SingleInstance({}).claim());
    EXPECT_TRUE(eventually([&] { return reopened == 1; }));

    home.setEnv("ZELK_HOME", home.path("another"));
    EXPECT_TRUE(SingleInstance({}).claim());
    home.setEnv("ZELK_HOME", deep);
    first.reset();
    EXPECT_TRUE(SingleInstance({}).claim());
}

}  // namespace
}  // namespace zelk
