/*
 * Turns the program's arguments into one of three outcomes: serve until the input ends, succeed at
 * once, or print a refusal and exit with failure. While serving, a notifier on standard input
 * hands what it reads to the daemon, which sends its lines back through writeOut. The end of the
 * input or a failed write quits the event loop, and serve then returns.
 */
#include "service/CommandLine.h"

#include "core/Clock.h"
#include "core/Environment.h"
#include "service/daemon/Daemon.h"

#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace zelk::service {
namespace {

int fail(const QString& message)
{
    fprintf(stderr, "zelk: %s\n", qUtf8Printable(message));
    return EXIT_FAILURE;
}

/// Without a buffer in between, where the last secret that was sent would linger.
void writeOut(QByteArrayView bytes)
{
    // One write may take a part of the bytes, so the loop cuts off what went out and tries the
    // rest: with 60 of 100 written, 40 remain.
    while (!bytes.isEmpty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(STDOUT_FILENO, bytes.data(), size_t(bytes.size())));
        if (written < 0)
            return QCoreApplication::quit();  // nobody is listening any more
        bytes = bytes.sliced(written);
    }
}

int serve()
{
    try {
        Environment::makeSupportDir();
    } catch (const ZelkError& error) {
        return fail(error.message);
    }
    // A closed pipe or a limit on file sizes fails the write, instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    const SystemClock clock;
    Daemon daemon(Environment::supportDir(), writeOut);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &daemon, [&] {
        // One wake reads at most 65536 bytes. More than that leaves the input readable, so the
        // notifier wakes again.
        QByteArray bytes(1 << 16, Qt::Uninitialized);
        const ssize_t count = TEMP_FAILURE_RETRY(read(STDIN_FILENO, bytes.data(), size_t(bytes.size())));
        // A count of 0 is the end of the input. EAGAIN just means that nothing is there yet, so it
        // doesn't quit.
        if (count > 0)
            daemon.receive(QByteArrayView(bytes).first(count));
        else if (count == 0 || errno != EAGAIN)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

}  // namespace

int runCommand(const QStringList& arguments)
{
    if (arguments == QStringList{"daemon"})
        return serve();
    if (arguments == QStringList{"install-browser"} || arguments == QStringList{"connect", "--refresh"})
        return EXIT_SUCCESS;
    if (arguments == QStringList{"connect", "--json"}) {
        writeOut("[]\n");
        return EXIT_SUCCESS;
    }
    // The two forms of `connect` that succeed are matched above, so this must come after them. For
    // an empty list, value(0) gives an empty text.
    if (arguments.value(0) == u"connect")
        return fail("this zelk service only keeps the vault. it can't connect agents");
    if (arguments.isEmpty())
        return fail("this is the service that keeps the vault. the zelk app starts it as `zelk daemon`");
    return fail("this zelk service only keeps the vault. it has no command `" + arguments.first() + u'`');
}

}  // namespace zelk::service
