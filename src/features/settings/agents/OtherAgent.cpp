#include "features/settings/agents/OtherAgent.h"

#include "core/Clock.h"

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
    const auto outcome = std::make_shared<Outcome>();
    auto* process = new QProcess(Clock::lifetime());
    const auto finish = [=](Outcome result) {
        process->disconnect();
        process->kill();
        process->waitForFinished(100);
        process->deleteLater();
        done.resolve(std::move(result));
    };

    QObject::connect(process, &QProcess::channelReadyRead, [=] {
        outcome->out += process->readAllStandardOutput().left(mostOutput - outcome->out.size());
        outcome->err += process->readAllStandardError().left(mostOutput - outcome->err.size());
    });
    QObject::connect(process, &QProcess::finished, [=](int status, QProcess::ExitStatus how) {
        outcome->ok = how == QProcess::NormalExit && status == 0;
        finish(*outcome);
    });
    QObject::connect(process, &QProcess::errorOccurred, [=](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish({.err = "zelk isn't in the app bundle"});
    });
    Clock::after(process, patience, [=] { finish({.err = "zelk connect didn't finish within a minute"}); });

    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    return done;
}

}  // namespace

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
    co_return decodeAll<OtherAgent>(Json::list(QJsonDocument::fromJson(outcome.out).array()).value_or(QList<Json>()));
}

Task<std::optional<QString>> OtherAgent::connect(QString program, QString id)
{
    const Outcome outcome = co_await run(program, {"connect", id});
    if (outcome.ok)
        co_return std::nullopt;
    co_return QString::fromUtf8(outcome.err).remove("zelk: ").trimmed();
}

}  // namespace zelk
