#include "app/CommandLine.h"
#include "app/ZelkApp.h"
#include "core/Memory.h"
#include "kit/icons/ZelkMark.h"
#include "platform/linux/LinuxPlatform.h"
#include "shell/OwnerPromptWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace zelk;

    forbidCoreDumps();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    // Help and the version need no desktop. Qt takes its own options, such as -session, so the rest waits for it.
    QStringList given;
    for (int at = 1; at < argc; ++at)
        given.append(QString::fromLocal8Bit(argv[at]));
    if (CommandLine::asksAboutProgram(given))
        return CommandLine::answer(given, out, errors).value_or(0);
    const QApplication qt(argc, argv);
    if (const auto status = CommandLine::answer(QApplication::arguments().mid(1), out, errors))
        return *status;
    QApplication::setApplicationName(applicationId);
    QApplication::setDesktopFileName(applicationId);
    QApplication::setQuitOnLastWindowClosed(false);

    const SystemClock clock;
    LinuxPlatform platform;
    if (!platform.session().claimInstance())
        return 0;
    platform.authenticator().presenter = showOwnerPrompt;
    QApplication::setWindowIcon(ZelkMark::applicationIcon());

    // Not `quit()`, which any window that refuses to close would call off.
    ZelkApp app([] { QApplication::exit(); });
    app.launch();
    return QApplication::exec();
}
