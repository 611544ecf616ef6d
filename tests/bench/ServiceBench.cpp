// The real service over its pipes, from the request to the reply.
#include "bench/Figure.h"
#include "service/ServiceProcess.h"
#include "support/Sandbox.h"

#include <QUuid>

namespace zelk::service {
namespace {

const QJsonObject unlockArgs{{"password", "ABCDE-FGHJK-LMNPQ-RSTUV-WXYZ2"}, {"create", true}};

/// The arguments that import so many logins, every fifth with a 2FA code.
QJsonObject importOf(qint64 count)
{
    QString text = "name,url,username,password,note,totp\n";
    QJsonArray indexes;
    for (qint64 index = 0; index < count; ++index) {
        text += QString("Site %1,https://site%1.example/login,user%1@example.com,%2,a line of notes,%3\n")
                    .arg(index)
                    .arg(QUuid::createUuid().toString(QUuid::Id128), index % 5 == 0 ? "JBSWY3DPEHPK3PXP" : "");
        indexes.append(index);
    }
    return {{"tokens", QJsonArray()}, {"text", text}, {"logins", indexes}, {"policy", "auto"}};
}

struct Bench {
    Bench(benchmark::State& state, qint64 entries)
        : state(state)
    {
        call("unlock", unlockArgs);
        call("import_save", importOf(entries));
    }

    QJsonValue call(const QString& op, const QJsonObject& args = {})
    {
        const Json reply = service.call(op, args);
        if (!reply.flag("ok", false))
            state.SkipWithError(qPrintable(op + " failed"));
        return reply.value("result");
    }

    benchmark::State& state;
    Sandbox sandbox;
    ServiceProcess service{sandbox.path()};
};

std::string atSize(const benchmark::State& state)
{
    return " at " + std::to_string(state.range(0)) + " entries";
}

void unlock(benchmark::State& state)
{
    Bench bench(state, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.call("lock");
        state.ResumeTiming();
        bench.call("unlock", unlockArgs);
    }
    timeFigure(state, "service: unlock" + atSize(state), double(state.range(1)));
}
BENCHMARK(unlock)->Args({100, 150})->Args({10'000, 600})->Iterations(10)->UseRealTime();

void saveChange(benchmark::State& state)
{
    Bench bench(state, state.range(0));
    const QJsonValue id = bench.call("entries")[state.range(0) / 2]["id"];
    for (auto _ : state)
        bench.call("upsert", {{"patch", QJsonObject{{"id", id}, {"password", QUuid::createUuid().toString()}}}});
    timeFigure(state, "service: one saved change" + atSize(state), double(state.range(1)));
}
BENCHMARK(saveChange)->Args({100, 50})->Args({10'000, 400})->Iterations(10)->UseRealTime();

void importLogins(benchmark::State& state)
{
    Bench bench(state, 0);
    const QJsonObject args = importOf(10'000);
    for (auto _ : state)
        bench.call("import_save", args);
    timeFigure(state, "service: import of 10000 logins", 2000);
}
BENCHMARK(importLogins)->Iterations(1)->UseRealTime();

/// As the application sends a note or a name that was pasted whole: 2 MB, in lines of 70 characters.
void saveLongText(benchmark::State& state)
{
    Bench bench(state, 100);
    const QString field = state.range(0) == 0 ? "name" : "notes";
    QString text;
    for (int line = 0; text.size() < 2'000'000; ++line)
        text += QString("line %1 of a document pasted whole, with words that wrap like prose\n").arg(line, 6);
    for (auto _ : state) {
        QJsonObject patch{{"name", "Pasted"}, {"kind", state.range(0) == 0 ? "login" : "note"}};
        patch.insert(field, state.range(0) == 0 ? text.left(32'767).replace(u'\n', u' ') : text);
        bench.call("upsert", {{"patch", patch}});
    }
    timeFigure(state,
        state.range(0) == 0 ? "service: a new login with a name of 32,767 characters saved"
                            : "service: a new note of 2 MB saved",
        400);
}
BENCHMARK(saveLongText)->DenseRange(0, 1)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace zelk::service
