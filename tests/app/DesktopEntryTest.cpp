#include "platform/Platform.h"
#include "support/Sandbox.h"

#include <QProcess>
#include <QSettings>
#include <gmock/gmock.h>

namespace zelk {
namespace {

/// A Wayland desktop finds a window's name and icon through the desktop entry named after the window's app id.
void expectEntryAndIconIn(const QString& share)
{
    const QString entry = share + "/applications/" + applicationId + ".desktop";
    ASSERT_TRUE(QFile::exists(entry)) << entry.toStdString();
    QSettings read(entry, QSettings::IniFormat);
    read.beginGroup("Desktop Entry");
    EXPECT_EQ(read.value("Icon").toString(), applicationId);
    EXPECT_EQ(read.value("StartupWMClass").toString(), applicationId);
    EXPECT_TRUE(QFile::exists(share + "/icons/hicolor/scalable/apps/" + applicationId + ".svg"));
}

TEST(DesktopEntry, IsInstalledWithItsIconAndLiesInTheBuildForARunFromThere)
{
    const Sandbox sandbox;
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DESTDIR", sandbox.path("root"));
    install.setProcessEnvironment(environment);
    install.start("cmake", {"--install", ZELK_BINARY_DIR, "--prefix", "/usr"});
    ASSERT_TRUE(install.waitForFinished(60'000) && install.exitCode() == 0) << install.readAllStandardError().data();

    expectEntryAndIconIn(sandbox.path("root/usr/share"));
    expectEntryAndIconIn(ZELK_BINARY_DIR "/share");

    // The camera's module lies where the program looks for it, in an install as in the build, and not among programs.
    for (const QString& programs : {sandbox.path("root/usr/bin"), QString(ZELK_BINARY_DIR "/bin")})
        EXPECT_TRUE(QFile::exists(programs + "/" ZELK_CAMERA_MODULE)) << programs.toStdString();
    EXPECT_THAT(
        QDir(sandbox.path("root/usr/bin")).entryList(QDir::Files), testing::UnorderedElementsAre("zelk", "zelk-app"));
}

}  // namespace
}  // namespace zelk
