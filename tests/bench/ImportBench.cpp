/*
 * Times the import window with 5,000 candidates, first from the service's answer to the painted
 * list, then for selecting them all at once. Both benchmarks build the same world, whose
 * constructor opens the window and prepares the answer but does not send it. list() then delivers
 * the answer and paints, inside the timed loop of one benchmark and before that of the other.
 */
#include "bench/Figure.h"
#include "features/importer/Answers.h"
#include "features/importer/import/ImportWindow.h"
#include "kit/controls/Button.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;

namespace {

/// An import window that waits for the service to answer with 5,000 candidates.
struct LargeExport : ShellWorld {
    LargeExport()
    {
        openVault();
        // Held before the window opens, so that the request stays unanswered until list() writes
        // the reply.
        service.hold("import_parse");
        sandbox.setEnv("ZELK_HOME", sandbox.path("dev"));
        sandbox.setEnv("ZELK_PREVIEW_IMPORT", sandbox.write("export.csv", "the export"));
        showImport();
        window.emplace(windows.window("import"));
        if (!eventually([this] { return !service.argsOf("import_parse").isEmpty(); }))
            qFatal("the export was never sent");

        QJsonArray logins;
        for (int index = 0; index < 5000; ++index) {
            const QString name = "site" + QString::number(index);
            QJsonObject login = foundLogin(index, name);
            login["site"] = name + ".example";
            login["username"] = "ada@example.com";
            login["has_2fa"] = index % 3 == 0;
            logins.append(login);
        }
        // The reply needs the id of the waiting request, which is looked up as the last call and
        // so only after the wait above.
        answer = Wire::success(service.calls.last().id, found(logins));
    }

    void list()
    {
        service.write(answer);
        service.settle();
        paint();
    }

    void paint() const
    {
        Ui::settle();
        window->widget()->repaint();
    }

    std::optional<Ui> window;
    QByteArray answer;
};

void listCandidates(benchmark::State& state)
{
    LargeExport world;
    for (auto _ : state)
        world.list();
    if (!world.window->has("site0"))
        state.SkipWithError("nothing was listed");
    timeFigure(state, "5,000 import candidates, from the service's answer to the screen", 150);
}
BENCHMARK(listCandidates)->Iterations(1);

void selectAll(benchmark::State& state)
{
    LargeExport world;
    world.list();
    auto* toggle = dynamic_cast<Button*>(world.window->find("Select none"));
    for (auto _ : state) {
        state.PauseTiming();
        // The button was found while it read "Select none", so this untimed click clears the
        // selection and the timed one brings it back.
        toggle->click();
        world.paint();
        state.ResumeTiming();
        toggle->click();
        world.paint();
    }
    timeFigure(state, "Select all among 5,000 import candidates", 16);
}
BENCHMARK(selectAll)->Iterations(30);

}  // namespace
