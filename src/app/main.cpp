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
    const QApplication qt(argc, argv);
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
