/*
 * Checks that the support folder ends up open to its owner alone, and that another user's folder
 * is refused and left as it was. The sandbox points ZELK_HOME at the folder.
 */
#include "core/Environment.h"
#include "core/ZelkError.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zelk;

TEST(SupportFolder, IsMadeTheUsersAloneOrRefused)
{
    Sandbox sandbox;
    const QString folder = sandbox.path("deep/zelk");
    sandbox.setEnv("ZELK_HOME", folder);
    // The mask 07777 keeps the permission bits with setuid, setgid and sticky, and drops the file
    // type.
    const auto mode = [&] {
        struct stat status{};
        stat(QFile::encodeName(folder), &status);
        return status.st_mode & 07777;
    };
    Environment::makeSupportDir();
    EXPECT_EQ(mode(), 0700U);

    // One that was there already, open to all, is closed.
    chmod(QFile::encodeName(folder), 0777);
    Environment::makeSupportDir();
    EXPECT_EQ(mode(), 0700U);

    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give the folder to another user";
    ASSERT_EQ(chown(QFile::encodeName(folder), 65534, 65534), 0);
    chmod(QFile::encodeName(folder), 0777);
    try {
        Environment::makeSupportDir();
        ADD_FAILURE() << "another user's folder was taken";
    } catch (const ZelkError& error) {
        EXPECT_THAT(error.message.toStdString(), testing::HasSubstr("belongs to another user"));
    }
    // The refusal comes before any change of mode: still 0777, not 0700.
    EXPECT_EQ(mode(), 0777U);
}
