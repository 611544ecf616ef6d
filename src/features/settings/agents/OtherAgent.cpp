/*
 * Runs the command-line program that lies beside the application and turns its output into values.
 * Both tasks go through one helper that starts the process and resolves exactly one outcome,
 * whether the child ends, fails to start or takes too long. Listing parses the standard output as
 * JSON; connecting looks at the exit and, on failure, passes on the error text.
 */
#include "features/settings/agents/OtherAgent.h"

#include "core/Clock.h"
#include "core/Outstanding.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>

namespace zelk {
namespace {

constexpr qsizetype mostOutput = 64 * 1024;
constexpr Duration patience = 60s;

struct Outcome {
    bool ok = false;
    QByteArray out;
    QByteArray err;
};

/// Both pipes are always emptied, so that the child never stalls, but only their beginnings are kept.
OneShot<Outcome> run(const QString& program, const QStringList& arguments)
{
    const OneShot<Outcome> done;
    // Shared by the callbacks below, which run after this function has returned.
    const auto outcome = std::make_shared<Outcome>();
    // A process that is destroyed reports its end. Its owner's connections go first, so that quitting resumes no task.
    auto* owner = new QObject(Clock::lifetime());
    auto* process = new QProcess(owner);
    const auto resume = outstanding([done](Outcome result) { done.resolve(std::move(result)); });
    // The one way out for all endings. The first caller wins, and the signals are disconnected
    // before the kill, since killing would otherwise report an end of its own. The short wait
    // gives the killed child up to 100 ms to go before its owner is deleted.
    const auto finish = [=](Outcome result) {
        if (done.resolved())
            return;
        process->disconnect();
        process->kill();
        process->waitForFinished(100);
        owner->deleteLater();
        resume(std::move(result));
    };

    QObject::connect(process, &QProcess::channelReadyRead, owner, [=] {
        // Reading takes everything out of the pipe; left() then keeps what still fits. With 60 KiB
        // held and 10 KiB arriving, 4 KiB are added, and once 64 KiB are held, nothing more.
        outcome->out += process->readAllStandardOutput().left(mostOutput - outcome->out.size());
        outcome->err += process->readAllStandardError().left(mostOutput - outcome->err.size());
    });
    QObject::connect(process, &QProcess::finished, owner, [=](int status, QProcess::ExitStatus how) {
        // A crash doesn't count as success, whatever status comes with it.
        outcome->ok = how == QProcess::NormalExit && status == 0;
        finish(*outcome);
    });
    QObject::connect(process, &QProcess::errorOccurred, owner, [=](QProcess::ProcessError error) {
        // A process that never started emits no finished signal, so it must be ended here. Other
        // errors are left to the finished signal or the time limit.
        if (error == QProcess::FailedToStart)
            finish({.err = "zelk isn't in the app bundle"});
    });
    Clock::after(process, patience, [=] { finish({.err = "zelk connect didn't finish within a minute"}); });

    // With the null device as input, a child that asks for something reads the end of input
    // instead of waiting for an answer.
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    return done;
}

}  // namespace

// An id and a name are required; a missing flag counts as false.
std::optional<OtherAgent> OtherAgent::decode(const Json& json)
{
    const std::optional<QString> id = json.text("id");
    const std::optional<QString> name = json.text("name");
    if (!id || !name)
        return std::nullopt;
    return OtherAgent{*id, *name, json.flag("installed", false), json.flag("connected", false)};
}

QString OtherAgent::exe()
{
    return QCoreApplication::applicationDirPath() + "/zelk";
}

Task<QList<OtherAgent>> OtherAgent::list(QString program)
{
    const Outcome outcome = co_await run(program, {"connect", "--json"});
    // Output that isn't a JSON array gives an empty list, not an error.
    co_return decodeAll<OtherAgent>(Json::list(QJsonDocument::fromJson(outcome.out).array()).value_or(QList<Json>()));
}

// No value means success. On failure "zelk: not found" with a line break becomes "not found".
Task<std::optional<QString>> OtherAgent::connect(QString program, QString id)
{
    const Outcome outcome = co_await run(program, {"connect", id});
    if (outcome.ok)
        co_return std::nullopt;
    co_return QString::fromUtf8(outcome.err).remove("zelk: ").trimmed();
}

}  // namespace zelk
