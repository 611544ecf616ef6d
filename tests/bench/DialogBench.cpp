/*
 * Measures the dialogs that the service's requests open: how soon each is painted, and how much
 * memory stays in use after many of them. Both benchmarks go through `openAndClose`, which sends a
 * request, runs an event loop until the first paint and then clears away every trace, so that the
 * next round starts from the same state.
 */
#include "bench/Figure.h"
#include "features/approvals/ServiceDialogs.h"
#include "support/ShellWorld.h"

#include <QApplication>
#include <QElapsedTimer>

using namespace zelk;

namespace {

using Request = std::pair<QString, QJsonObject>;

QList<Request> usualRequests()
{
    return {
        {"approve_site", R"({"agent": "Claude", "entry": "GitHub", "site": "a.example", "reason": "to sign in"})"_json},
        {"approve", R"({"agent": "Claude", "entry": "GitHub", "change": {"field": "password", "value": "x"}})"_json},
        {"approve_command", R"({"agent": "Claude", "command": "login {{user}} {{token}}", "why": "to publish",
            "blanks": [{"name": "user"}, {"name": "token", "secret": true, "elsewhere": ["deploy"]}]})"_json},
        {"mac_password", R"({"agent": "Claude", "command": "sudo make install"})"_json},
        {"consent_bypass", R"({"agent": "Claude", "entry": "GitHub", "hours": 12, "reason": "for the night"})"_json},
        {"approve_browser", R"({"name": "Helium", "bundle": "helium", "path": "/opt/helium/helium"})"_json},
    };
}

struct DialogWorld : ShellWorld {
    DialogWorld()
    {
        engine.handlers.serve = [](QString op, Json args) { return openDialogFor(op, args).value(); };
        openVault();
    }

    /// Opens the request's dialog and closes it again. Gives the milliseconds until it had been painted.
    double openAndClose(const Request& request)
    {
        // An event loop that ends itself. As a filter on the application it sees the events of
        // every object, so it needn't know which window the request will open.
        struct FirstPaint : QEventLoop {
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    quit();  // which takes effect once the whole window is painted
                // False lets the event go on to its window, which would otherwise not be painted.
                return false;
            }
        } firstPaint;
        qApp->installEventFilter(&firstPaint);

        QElapsedTimer timer;
        timer.start();
        const qint64 id = service.request(request.first, request.second);
        // Only a paint ends this loop, so a request that shows nothing would hang the benchmark
        // here.
        firstPaint.exec();
        const double milliseconds = double(timer.nsecsElapsed()) / 1e6;

        // Closing the window is what answers the request, so this has to come before the wait for
        // the reply.
        windows.closeAll();
        service.replyTo(id);
        // Replies and window records would otherwise pile up over the 200 rounds and count as
        // memory gained by the dialogs.
        service.replies.clear();
        platform.workspace().outOfTaskBar.clear();
        flushEvents();
        return milliseconds;
    }
};

void firstPaint(benchmark::State& state)
{
    DialogWorld world;
    double slowest = 0;
    for (auto _ : state) {
        for (const Request& request : usualRequests()) {
            std::array<double, 9> times;
            std::ranges::generate(times, [&] { return world.openAndClose(request); });
            std::ranges::sort(times);
            // After sorting, index 9 / 2 = 4 is the median of the nine times, so a single slow run
            // doesn't decide. The largest median of all requests is kept.
            slowest = std::max(slowest, times[times.size() / 2]);
        }
    }
    valueFigure(state, "from a request's line to the first paint, for the slowest dialog", slowest, 50, "ms");
}
BENCHMARK(firstPaint)->Iterations(1);

void memoryAfterDialogs(benchmark::State& state)
{
    DialogWorld world;
    const QList<Request> requests = usualRequests();
    for (const Request& request : requests)
        world.openAndClose(request);  // fonts and symbols are loaded once
    const double before = residentMegabytes();
    for (auto _ : state) {
        // The remainder goes round the six requests: count 6 is the first one again, and the 200
        // rounds open the first two 34 times and the others 33 times.
        for (int count = 0; count < 200; ++count)
            world.openAndClose(requests[count % requests.size()]);
    }
    valueFigure(state, "memory gained by 200 dialogs opened and closed", residentMegabytes() - before, 5, "MB");
}
BENCHMARK(memoryAfterDialogs)->Iterations(1);

}  // namespace
