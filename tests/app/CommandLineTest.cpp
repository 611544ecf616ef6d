/*
 * Runs the built program as a process of its own, once for each set of arguments, and compares its
 * exit status and output with the expected ones.
 */
#include "support/Sandbox.h"

#include <QCoreApplication>
#include <QProcess>
#include <gmock/gmock.h>

namespace zelk {
namespace {

using testing::HasSubstr;

TEST(CommandLine, AnswersWhatItIsAskedAndRefusesWhatItDoesntTakeWithoutOpeningTheVault)
{
    const Sandbox home;
    // The rows with `-platform` show that Qt's own option is accepted: the complaint in the last
    // row names `vault.kdbx`, not the option.
    const struct {
        QStringList arguments;
        int status;
        const char* out;
        const char* errors;
    } cases[] = {
        {{"--help"}, 0, "Usage: zelk-app [--help | --version]", ""},
        {{"-platform", "offscreen", "--version"}, 0, "zelk 1.", ""},
        {{"--demo"}, 2, "", "zelk-app: it takes no argument such as --demo; zelk-app --help says what it does"},
        {{"-platform", "offscreen", "vault.kdbx"}, 2, "", "no argument such as vault.kdbx"},
    };
    for (const auto& [arguments, status, out, errors] : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + "/zelk-app", arguments);
        // This is also false if the program never started. The test ends here then, as an exit
        // code would mean nothing.
        ASSERT_TRUE(program.waitForFinished(30'000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitCode(), status) << arguments.join(' ').toStdString();
        EXPECT_THAT(program.readAllStandardOutput().toStdString(), HasSubstr(out));
        EXPECT_THAT(program.readAllStandardError().toStdString(), HasSubstr(errors));
    }
    // Looked at once after all the runs, so a folder made by any of them fails the test.
    EXPECT_FALSE(QFile::exists(home.path("Library"))) << "a support folder was made";
}

}  // namespace
}  // namespace zelk
