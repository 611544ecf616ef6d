/*
 * Starts the application and a bare window in turn, and reports the application's launch time and
 * memory against a multiple of the bare window's. launch() takes one sample by watching a pixel of
 * the screen, and compare() collects seven for each program and takes medians. Both rows read the
 * one result of compare().
 */
#include "bench/Figure.h"
#include "support/World.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>

using namespace zelk;

namespace {

struct Launch {
    double milliseconds;
    double megabytes;
};

bool middleOfScreenIsPainted()
{
    QScreen* screen = QApplication::primaryScreen();
    const QPoint middle = screen->geometry().center();
    // Any colour but black counts as a window, so the screen must be black at this point before a
    // launch.
    return screen->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixel(0, 0) != qRgb(0, 0, 0);
}

/// From the start of a program to its window's first paint, and its memory once it has settled.
Launch launch(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationDirPath() + u'/' + program, {});
    while (!middleOfScreenIsPainted()) {
        if (timer.hasExpired(10'000))
            qFatal("%s showed no window", qPrintable(program));
        QThread::usleep(500);
    }
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    QTest::qWait(1500);
    const Launch result{milliseconds, residentMegabytes(process.processId())};
    process.terminate();
    process.waitForFinished();
    // Time for the closed window to leave the screen, or the next launch would see it and stop its
    // timer at once.
    QTest::qWait(100);
    return result;
}

/// The application and the bare window in turn; each figure is the median of its runs.
std::pair<Launch, Launch> compare()
{
    Surroundings around;
    QJsonArray entries;
    for (int index = 0; index < 100; ++index) {
        const QString name = "site" + QString::number(index);
        entries.append(
            QJsonObject{{"id", name}, {"name", name}, {"username", "ada"}, {"sites", QJsonArray{name + ".example"}}});
    }
    around.service.reply("entries", entries);
    // Set before the launches, which hand on this process's environment as it stands at that
    // moment.
    around.sandbox.setEnv("ZELK_HOME", around.sandbox.path("zelk"));
    around.sandbox.setEnv("ZELK_DEV_KEY", Surroundings::vaultKey);

    std::array<QList<Launch>, 2> runs;
    for (int round = 0; round < 7; ++round) {
        runs[0].append(launch("zelk-app", QProcessEnvironment::systemEnvironment()));
        runs[1].append(launch("bare-window", QProcessEnvironment::systemEnvironment()));
    }
    const auto median = [](QList<Launch> launches) {
        const auto of = [&](double Launch::* figure) {
            // Sorts the outer lambda's own copy; of seven runs, index 3 is the median. Each figure
            // is sorted by itself, so the two may come from different runs.
            std::ranges::sort(launches, {}, figure);
            return launches[launches.size() / 2].*figure;
        };
        return Launch{of(&Launch::milliseconds), of(&Launch::megabytes)};
    };
    return {median(runs[0]), median(runs[1])};
}

void besideBareWindow(
    benchmark::State& state, const std::string& name, double Launch::* figure, double factor, const std::string& unit)
{
    // Static, so the launches happen once, for whichever row runs first.
    static const auto [application, bare] = compare();
    // The library needs this loop to run, but the figures are already measured.
    for (auto _ : state) {}
    // With a factor of 2, a bare window of 40 ms sets a limit of 80 ms.
    valueFigure(state,
        QString("%1 (limit: %2 × a bare window's %3)")
            .arg(name.c_str())
            .arg(factor)
            .arg(bare.*figure, 0, 'f', 1)
            .toStdString(),
        application.*figure, factor * bare.*figure, unit);
}
BENCHMARK_CAPTURE(besideBareWindow, time, "launch to the first window", &Launch::milliseconds, 2, "ms")->Iterations(1);
BENCHMARK_CAPTURE(besideBareWindow, memory, "memory with 100 entries", &Launch::megabytes, 1.8, "MB")->Iterations(1);

}  // namespace
