#include "bench/Figure.h"
#include "features/vault/MainView.h"
#include "kit/layout/ScrollView.h"
#include "kit/style/Motion.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace zelk;

namespace {

constexpr int entryCount = 10'000;
constexpr int codeCount = 1'000;

QJsonObject login(int index)
{
    const QString name = "Site " + QString::number(index);
    QJsonObject entry{{"id", QString::asprintf("%032x", index)}, {"name", name}, {"kind", "login"},
        {"username", QString("user%1@example.com").arg(index)},
        {"sites", QJsonArray{QString("site%1.example").arg(index)}}, {"policy", index % 2 ? "auto" : "ask"},
        {"has_password", true}, {"fields", QJsonArray{"password", "username"}}, {"modified", "2026-01-02T03:04:05Z"}};
    // The first ones, so that every row in view has a ring.
    if (index < codeCount)
        entry.insert("totp", QJsonObject{{"issuer", name}, {"account", "ada"}});
    return entry;
}

QJsonArray stock(ScriptedService& service, int count = entryCount)
{
    QJsonArray entries;
    QJsonObject codes;
    for (int index = 0; index < count; ++index) {
        const QJsonObject entry = login(index);
        entries.append(entry);
        if (entry.contains("totp"))
            codes.insert(entry["id"].toString(), QJsonObject{{"code", QString::number(100'000 + 811 * index)}});
    }
    service.reply("entries", entries);
    service.reply("codes", codes);
    return entries;
}

/// The main window, on the Activity page of a large vault.
struct LargeVault : ShellWorld {
    explicit LargeVault(int count = entryCount)
        : entries(stock(service, count))
    {
        launch();
        Motion::setEnabled(true);
        Ui::settle();
    }

    QJsonArray entries;
    Ui main = Ui::show(MainView(), QSize(1040, 680));
};

void searchKeystroke(benchmark::State& state)
{
    const LargeVault vault;
    QWidget* field = vault.main.find("Search");
    field->setFocus();
    // Typed and taken back: searches that find everything, something and nothing, and no search.
    const QByteArray keys = QByteArray("site 12x") + QByteArray(8, '\b');
    QList<qint64> spent(keys.size());
    for (auto _ : state) {
        for (qsizetype index = 0; index < keys.size(); ++index) {
            QElapsedTimer stroke;
            stroke.start();
            QTest::keyClick(field, keys[index]);
            Ui::settle();
            spent[index] += stroke.nsecsElapsed();
        }
    }
    valueFigure(state, "the slowest keystroke of a search over 10,000 entries, with its repaint",
        double(std::ranges::max(spent)) / 1e6 / double(state.iterations()), 16, "ms");
}
BENCHMARK(searchKeystroke)->Iterations(20);

void scrollStep(benchmark::State& state)
{
    const LargeVault vault;
    auto* list = dynamic_cast<ScrollView*>(vault.main.find("Sidebar"));
    for (auto _ : state) {
        list->setOffset(list->offset() + 60);  // one notch of the wheel
        Ui::settle();
    }
    timeFigure(state, "a scroll step of the sidebar, with its repaint", 8);
}
BENCHMARK(scrollStep)->Iterations(300);

/// From the service's reply as it arrives, since the time that the service takes is a figure of its own.
void reloadWithOneChange(benchmark::State& state)
{
    const bool afterPause = state.range(0) != 0;
    LargeVault vault;
    vault.service.hold("entries");
    for (int count = 0; auto _ : state) {
        state.PauseTiming();
        const QString name = "Renamed " + QString::number(++count);
        QJsonObject changed = login(0);
        changed["name"] = name;
        vault.entries[0] = changed;
        const Task<> reload = vault.engine.refresh();
        vault.service.settle();
        const QByteArray reply = Wire::success(vault.service.calls.last().id, vault.entries);
        if (afterPause)
            vault.clock.advance(1min);  // the last reload's memory is handed back, and must be faulted in again
        state.ResumeTiming();

        vault.service.write(reply);
        while (!reload.isReady())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Ui::settle();
        if (vault.engine.entries().first().name != name)
            state.SkipWithError("the reload changed nothing");
    }
    timeFigure(
        state, std::string("a reload that changes one of 10,000 entries") + (afterPause ? ", after a pause" : ""), 120);
}
BENCHMARK(reloadWithOneChange)->DenseRange(0, 1)->Iterations(10);

void burstOfActivity(benchmark::State& state)
{
    LargeVault vault;
    constexpr int events = 1'000;
    QByteArray burst;
    for (int index = 0; index < events; ++index) {
        burst += Wire::event("activity",
            {{"op", index % 3 ? "fill" : "code"}, {"agent", index % 2 ? "claude" : "codex"}, {"ok", true},
                {"entry", login(index)["name"]}, {"detail", QString::number(index)}});
    }
    qint64 longest = 0;
    for (auto _ : state) {
        vault.service.write(burst);
        // Each turn of the event loop is a chance to draw. The last few draw what the burst left.
        for (int turnsLeft = 10; turnsLeft > 0;) {
            QElapsedTimer turn;
            turn.start();
            flushEvents();
            longest = std::max(longest, turn.nsecsElapsed());
            turnsLeft -= vault.engine.activity().value(0).detail == QString::number(events - 1);
        }
    }
    valueFigure(state, "the longest frame in a burst of 1,000 activity events", double(longest) / 1e6, 100, "ms");
}
BENCHMARK(burstOfActivity)->Iterations(1);

/// 2 MB of text in lines of 70 characters, as a document copied whole.
QString longPaste()
{
    QString text;
    for (int line = 0; text.size() < 2'000'000; ++line)
        text += QString("line %1 of a document pasted whole, with words that wrap like prose\n").arg(line, 6);
    return text;
}

/// A new entry gets 2 MB pasted into a field and is saved, and the sidebar and the page show it. The vault is small,
/// since a reload of a large one is a figure of its own.
void pasteAndSave(benchmark::State& state, Kind kind, const QString& field, const char* what)
{
    LargeVault vault(100);
    vault.service.on("upsert", [&](const Json& args) {
        QJsonObject entry = args.object("patch").value_or(Json()).raw();
        entry.remove("notes");  // as the service lists it, without its secrets
        entry.remove("password");
        entry.insert("id", "pasted");
        entry.insert("name", entry.value("name").toString("Pasted"));
        vault.entries.prepend(entry);
        vault.service.reply("entries", vault.entries);
        return entry;
    });
    QGuiApplication::clipboard()->setText(longPaste());
    qint64 pasting = 0;
    qint64 saving = 0;
    for (auto _ : state) {
        await(vault.ui.startEdit(std::nullopt, kind));
        Ui::settle();
        QWidget* input = vault.main.find(field);
        input->setFocus();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        Ui::settle();
        pasting += timer.restart();
        if (kind == Kind::note) {
            vault.main.find("Name")->setFocus();
            QTest::keyClicks(vault.main.find("Name"), "Pasted");
        }
        timer.restart();
        vault.main.click("Save");
        vault.service.settle();
        Ui::settle();
        saving += timer.elapsed();
        if (vault.ui.editing())
            return state.SkipWithError("the entry was not saved");
    }
    const double runs = double(state.iterations());
    if (state.range(0) == 0)
        valueFigure(
            state, std::string("2 MB pasted into ") + what + ", with its repaint", double(pasting) / runs, 32, "ms");
    else
        valueFigure(state, std::string("a new ") + (kind == Kind::note ? "note" : "login") + " of 2 MB saved and shown",
            double(saving) / runs, 100, "ms");
}
BENCHMARK_CAPTURE(pasteAndSave, name, Kind::login, "Name", "a login's Name")->DenseRange(0, 1)->Iterations(1);
BENCHMARK_CAPTURE(pasteAndSave, note, Kind::note, "Note", "a note")->DenseRange(0, 1)->Iterations(1);

/// What a vault may hold from before line fields kept one line, or from an agent: a name and a note of 2 MB each.
void showLongTexts(benchmark::State& state)
{
    LargeVault vault(100);
    QJsonObject entry{{"id", "long"}, {"name", longPaste()}, {"kind", "note"}, {"modified", "2026-01-02T03:04:05Z"}};
    vault.entries.prepend(entry);
    vault.service.reply("entries", vault.entries);
    vault.service.reply("secret", longPaste());
    vault.service.announce("changed");
    vault.service.settle();
    Ui::settle();
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        await(vault.ui.go({Route::entry, "long"}));
        Ui::settle();
        if (state.range(0) == 1) {
            timer.restart();
            vault.main.click("show (Touch ID)");
            vault.service.settle();
            Ui::settle();
        }
    }
    valueFigure(state,
        state.range(0) == 0 ? "an entry named with 2 MB, shown in the sidebar and on its page"
                            : "its note of 2 MB shown",
        double(timer.elapsed()), 32, "ms");
}
BENCHMARK(showLongTexts)->DenseRange(0, 1)->Iterations(1);

/// The application itself, so that nothing of the benchmark's own is counted.
struct RunningApplication {
    RunningApplication()
    {
        stock(service);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(service.environment());
        environment.insert("ZELK_HOME", home.path());
        environment.insert("ZELK_DEV_KEY", Surroundings::vaultKey);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + "/zelk-app", {});
        loaded = eventually([this] { return service.ops().contains("log"); });
        QTest::qWait(3000);  // for the searches for the icons in view to end
    }
    ~RunningApplication()
    {
        process.kill();
        process.waitForFinished();
    }

    QTemporaryDir home;
    ScriptedService service;
    QProcess process;
    bool loaded = false;
};

void memory(benchmark::State& state)
{
    RunningApplication application;
    if (!application.loaded)
        return state.SkipWithError("the application did not load the vault");
    for (auto _ : state) {
        application.service.announce("changed");
        application.service.settle();
    }
    QTest::qWait(3000);
    valueFigure(state, "resident memory with 10,000 entries, at rest after three reloads",
        residentMegabytes(application.process.processId()), 85, "MB");
}
BENCHMARK(memory)->Iterations(3);

void ringsOnScreen(benchmark::State& state)
{
    RunningApplication application;
    if (!application.loaded)
        return state.SkipWithError("the application did not load the vault");
    double percent = 0;
    for (auto _ : state)
        percent = corePercent(30s, application.process.processId());  // one whole period of the codes
    valueFigure(state, "processor use with a ring in every row of the sidebar", percent, 2, "%");
}
BENCHMARK(ringsOnScreen)->Iterations(1);

}  // namespace
