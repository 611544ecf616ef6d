/*
 * Measures how much of a processor core the whole app uses while idle, on the real Linux platform
 * and clock with a vault in a sandbox.
 */
#include "app/ZelkApp.h"
#include "bench/Figure.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QWidget>

namespace zelk {
namespace {

void idle(benchmark::State& state)
{
    Sandbox sandbox;
    sandbox.setEnv("ZELK_HOME", sandbox.path("zelk"));
    sandbox.setEnv("ZELK_DEV_KEY", "ABCDE-FGHJK-LMNPQ-RSTUV-WXYZ2");
    const SystemClock clock;
    const LinuxPlatform platform;
    ZelkApp app([] {});
    app.launch();
    if (!eventually([] { return Engine::shared().state() == EngineState::ready; }))
        return state.SkipWithError("the vault did not open");
    corePercent(2s);  // the first-run window opens meanwhile
    Windows::shared().closeAll();
    // Hides whatever top-level windows are still there after `closeAll`, so that none is painted
    // during the measurement.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // The result is dropped: this second lets the work of closing the windows finish first.
    corePercent(1s);

    double percent = 0;
    for (auto _ : state)
        percent = corePercent(30s);
    valueFigure(state, "share of a core with every window closed", percent, 0.1, "%");
}
BENCHMARK(idle)->Iterations(1);

}  // namespace
}  // namespace zelk
