// The real service over its pipes, from the request to the reply.
#include "bench/Figure.h"
#include "service/Race.h"
#include "service/ServiceProcess.h"
#include "service/kdbx/Crypto.h"
#include "service/kdbx/Database.h"
#include "service/kdbx/Kdf.h"
#include "support/Sandbox.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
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
        // The first arg() fills each %1 with the index, and the second fills %2 and %3 in one
        // pass. Of ten rows, 0 and 5 get a code and the others an empty last column.
        text += QString("Site %1,https://site%1.example/login,user%1@example.com,%2,a line of notes,%3\n")
                    .arg(index)
                    .arg(QUuid::createUuid().toString(QUuid::Id128), index % 5 == 0 ? "JBSWY3DPEHPK3PXP" : "");
        indexes.append(index);
    }
    // The indexes name each row of the text, so that all are chosen. A count of 0 leaves the
    // heading and an empty list, which is what the benchmarks that start without entries send.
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
        // A failed call marks the row as an error but does not end the benchmark: the caller goes
        // on with whatever "result" holds.
        if (!reply.flag("ok", false))
            state.SkipWithError(qPrintable(op + " failed"));
        return reply.value("result");
    }

    benchmark::State& state;
    Sandbox sandbox;
    // Declared after the sandbox, whose path it takes, and so destroyed before it.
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
// Each pair holds the number of entries and the limit in ms. Real time is used because the work
// happens in another process, whose processor time this one's clock would not count.
BENCHMARK(unlock)->Args({100, 150})->Args({10'000, 600})->Iterations(10)->UseRealTime();

void saveChange(benchmark::State& state)
{
    Bench bench(state, state.range(0));
    // An entry from the middle of the list: index 50 of 100, or 5,000 of 10,000.
    const QJsonValue id = bench.call("entries")[state.range(0) / 2]["id"];
    // A new password each time, so that no save repeats what the vault already holds.
    for (auto _ : state)
        bench.call("upsert", {{"patch", QJsonObject{{"id", id}, {"password", QUuid::createUuid().toString()}}}});
    timeFigure(state, "service: one saved change" + atSize(state), double(state.range(1)));
}
BENCHMARK(saveChange)->Args({100, 50})->Args({10'000, 400})->Iterations(10)->UseRealTime();

void listManySites(benchmark::State& state)
{
    Bench bench(state, 0);
    QJsonArray sites;
    for (qint64 index = 0; index < state.range(0); ++index)
        sites.append(QString("site%1.example").arg(index));
    bench.call("upsert", {{"patch", QJsonObject{{"name", "Everywhere"}, {"sites", sites}}}});
    for (auto _ : state)
        bench.call("entries");
    timeFigure(
        state, "service: list of one entry with " + std::to_string(state.range(0)) + " sites", double(state.range(1)));
}
BENCHMARK(listManySites)->Args({1'000, 10})->Args({10'000, 60})->Iterations(10)->UseRealTime();

/// The longest line of either side, which the line reader's cap must stay far above.
void longestReply(benchmark::State& state)
{
    Bench bench(state, 10'000);
    qsizetype longest = 0;
    for (auto _ : state) {
        // Asked of the service itself, since bench.call() hands back only the result and the whole
        // reply makes up the line.
        for (const char* op : {"entries", "codes", "log", "trash"}) {
            // The service writes its lines as this does.
            const QJsonObject reply = bench.service.call(op).raw();
            // One more byte for the end of the line.
            longest = std::max(longest, QJsonDocument(reply).toJson(QJsonDocument::Compact).size() + 1);
        }
    }
    valueFigure(state, "service: longest reply of a vault of 10000 entries", double(longest) / 1e6,
        double(Wire::Reader::longestLine) / 1e6, "MB");
}
BENCHMARK(longestReply)->Iterations(1)->UseRealTime();

/// The most work that a vault file may ask for to derive its key; it runs beside the answers.
void deriveAtTheBound(benchmark::State& state)
{
    using enum kdbx::Kdf::Algorithm;
    // 0 picks Argon2d, where 64 << 20 is 67,108,864 bytes, the 64 MiB of the label; 1 picks AES.
    const kdbx::Kdf kdf = state.range(0) == 0 ? kdbx::Kdf{argon2d, kdbx::randomBytes(32), 256, uint64_t(64) << 20, 1}
                                              : kdbx::Kdf{aes, kdbx::randomBytes(32), 500'000'000};
    const kdbx::Bytes key = kdbx::randomBytes(32);
    for (auto _ : state)
        benchmark::DoNotOptimize(kdf.stretch(key));
    timeFigure(state,
        state.range(0) == 0 ? "service: key derivation at the bound, 256 passes over 64 MiB of Argon2d in one lane"
                            : "service: key derivation at the bound, 500,000,000 rounds of AES",
        30'000);
}
BENCHMARK(deriveAtTheBound)->DenseRange(0, 1)->Iterations(1)->UseRealTime();

void noticeAnotherSave(benchmark::State& state)
{
    Bench bench(state, state.range(0));
    const QString path = bench.sandbox.path("vault.kdbx");
    // Two versions of the vault are kept in memory: this one, and the one to which keepassxc-cli
    // has added an entry. Writing them in turn makes each save a real change from outside the
    // service.
    const QByteArray ours = contentsOf(path);
    const QTemporaryDir home;  // for keepassxc-cli's own settings
    QProcess other;
    other.setEnvironment({"HOME=" + home.path(), "LANG=C.UTF-8"});
    other.start("keepassxc-cli", {"add", "--quiet", path, "Theirs"});
    // The tool reads the vault's password from its input; closing the channel then tells it that
    // nothing more will come.
    other.write(unlockArgs["password"].toString().toUtf8() + '\n');
    other.closeWriteChannel();
    other.waitForFinished();
    const QByteArray theirs = contentsOf(path);

    // Kept across iterations, as a read from the pipe may end in the middle of a line.
    Wire::Reader reader;
    bool back = true;  // the file is theirs now: the first save goes back to ours
    for (auto _ : state) {
        // QSaveFile writes to a temporary file and renames it on commit, so the service does not
        // find half a vault at this path.
        QSaveFile file(path);
        file.open(QFile::WriteOnly);
        // exchange() returns the old value and stores its opposite: true writes ours first, then
        // false writes theirs, and so on.
        file.write(std::exchange(back, !back) ? ours : theirs);
        file.commit();
        bool changed = false;
        // The 10 s apply to each wait, not to the whole loop: output without the event starts a
        // new wait, while silence for that long ends the loop with changed still false.
        while (!changed && bench.service.waitForReadyRead(10'000)) {
            for (const Json& message : reader.feed(bench.service.readAllStandardOutput()))
                changed = changed || message.text("event") == u"changed";
        }
        if (!changed)
            state.SkipWithError("no change was noticed");
    }
    timeFigure(state, "service: from another application's save to the event changed" + atSize(state), 1000);
}
BENCHMARK(noticeAnotherSave)->Arg(100)->Arg(10'000)->Iterations(10)->UseRealTime();

/// A minute of the race, with kills at random moments and right after one in ten of the other's saves, and locks.
const Race& raceBeside(Other application)
{
    const Race::Rules rules{.other = application, .killEvery = 5'000, .lockEvery = 3'000, .killAfterSave = 0.1};
    if (application == Other::keepassxc) {
        // A static for each application, built at the first call. Its two rows of lost saves and
        // its row of backups then share one race, so six rows cost two races.
        static const Race race(rules);
        return race;
    }
    static const Race race(rules);
    return race;
}

/// One row for each side: how many of its saves, that it reported as made, are missing at the end.
void savesLost(benchmark::State& state, Other application, bool zelks)
{
    // The first row to ask waits for the race here and later ones get it at once, so the time of
    // the iteration says nothing and the row shows a value instead.
    for (auto _ : state)
        raceBeside(application);
    const Race& race = raceBeside(application);
    const char* other = application == Other::keepassxc ? "keepassxc-cli" : "pykeepass";
    // The arg() with two arguments names the counted side first: with zelks true, it reads "saves
    // of zelk beside keepassxc-cli".
    const QString name = QString("service: of %1 saves of %2 beside %3 for a minute, with zelk killed %4 and locked %5 "
                                 "times (%6 refused), those lost")
                             .arg(zelks ? race.ours.size() : race.theirs.size())
                             .arg(zelks ? "zelk" : other, zelks ? other : "zelk")
                             .arg(race.kills)
                             .arg(race.locks)
                             .arg(zelks ? race.oursFailed : race.theirsFailed);
    valueFigure(state, name.toStdString(), zelks ? race.oursLost : race.theirsLost, 0, "");
}

/// What the race leaves in the backups folder, which steady contention must not fill.
void backupsKept(benchmark::State& state, Other application)
{
    for (auto _ : state)
        raceBeside(application);
    const QString name = QString("service: backups kept after a minute beside %1")
                             .arg(application == Other::keepassxc ? "keepassxc-cli" : "pykeepass");
    valueFigure(state, name.toStdString(), raceBeside(application).backups, 10, "");
}
BENCHMARK_CAPTURE(savesLost, zelk_keepassxc, Other::keepassxc, true)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(savesLost, keepassxc, Other::keepassxc, false)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(savesLost, zelk_pykeepass, Other::pykeepass, true)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(savesLost, pykeepass, Other::pykeepass, false)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(backupsKept, keepassxc, Other::keepassxc)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(backupsKept, pykeepass, Other::pykeepass)->Iterations(1)->UseRealTime();

void importLogins(benchmark::State& state)
{
    Bench bench(state, 0);
    const QJsonObject args = importOf(10'000);
    for (auto _ : state)
        bench.call("import_save", args);
    timeFigure(state, "service: import of 10000 logins", 2000);
}
// Runs once, since a second round would import the same logins into a vault that already holds
// them.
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
        // The patch carries no id, as it stands for a new entry. A note keeps the name "Pasted",
        // while for a login the insert below overwrites it.
        QJsonObject patch{{"name", "Pasted"}, {"kind", state.range(0) == 0 ? "login" : "note"}};
        // A name is cut to 16,384 characters and its line ends become spaces, which leaves one
        // line; a note goes out whole.
        patch.insert(field, state.range(0) == 0 ? text.left(16'384).replace(u'\n', u' ') : text);
        bench.call("upsert", {{"patch", patch}});
    }
    timeFigure(state,
        state.range(0) == 0 ? "service: a new login with a name of 16,384 characters saved"
                            : "service: a new note of 2 MB saved",
        400);
}
BENCHMARK(saveLongText)->DenseRange(0, 1)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace zelk::service
