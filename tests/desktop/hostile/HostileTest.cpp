// The real application between a hostile service and a restless user. `scripts/hostile` runs it for longer.
#include "desktop/fixture/RunningApp.h"
#include "desktop/hostile/HostileService.h"
#include "desktop/hostile/RestlessUser.h"
#include "support/Sandbox.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <csignal>

namespace zelk {
namespace {

using std::chrono::seconds;

constexpr seconds longestSilence(60);
constexpr int stepsShown = 40;
const QString nowhere = "http://127.0.0.1:1";
const QString vaultKey = "KEYKE-YKEYK-EYKEY-KEYKE-YKEYK";

uint setting(const char* name, uint usual)
{
    return qEnvironmentVariable(name, QString::number(usual)).toUInt();
}

struct Hostile : RunningApp {
    void play(seconds span);
    void step();
    void begin();
    void end();
    void note(const QString& event);
    void report();

    const uint seed = setting("ZELK_HOSTILE_SEED", 1);
    Dice dice{seed, 3};
    Referee referee{service};
    HostileService hostile{service, referee, seed};
    RestlessUser user{desktop, controls, seed};
    Program* app = nullptr;
    int lives = 0;
    int stepsWithoutService = 0;
    QStringList journal;
    QElapsedTimer stopwatch;
};

void Hostile::play(seconds span)
{
    // A slow machine takes longer over a short run, rather than trying next to nothing.
    const qint64 leastSteps = std::min<qint64>(3 * span.count(), 60);
    const QDeadlineTimer deadline(span);
    for (int steps = 0; (steps < leastSteps || !deadline.hasExpired()) && !HasFailure(); ++steps)
        step();
}

void Hostile::step()
{
    if (!app)
        return begin();
    // The user may have quit. An exit in the middle of everything is a trial too.
    if (!app->running() || stepsWithoutService > 30 || dice.oneIn(120))
        return end();

    user.look();
    stepsWithoutService = service.running() ? 0 : stepsWithoutService + 1;
    // Between the look and the click, so that the click often meets something else.
    while (service.running() && dice.oneIn(2))
        note("the service " + hostile.act(lives % 2 == 1));
    note("the user " + user.act());

    if (service.running())
        EXPECT_TRUE(hostile.isHeard(longestSilence)) << "the application hangs";
}

void Hostile::begin()
{
    note("the application starts");
    ++lives;
    user.forget();
    stepsWithoutService = 0;
    // The proxy leads nowhere, so no made-up site is asked for its icon.
    desktop.environment.insert(service.environment());
    app = &start({{"ZELK_DEV_KEY", vaultKey}, {"http_proxy", nowhere}, {"https_proxy", nowhere}});
    ASSERT_TRUE(eventually([this] { return service.running(); }, longestSilence)) << app->errors().constData();
    EXPECT_TRUE(hostile.isHeard(longestSilence)) << "the application hangs";
}

void Hostile::end()
{
    const bool toldTo = app->running();
    note(toldTo ? "the application is told to end" : "the application has ended");
    // Else it may have been ending by itself, before it read the last request.
    const bool heardAll = service.running() && hostile.isHeard(longestSilence) && service.running();
    if (heardAll || !eventually([this] { return !app->running(); }, seconds(5)))
        app->sendSignal(SIGTERM);
    EXPECT_EQ(app->exitCode(longestSilence), 0) << app->errors().constData();
    EXPECT_TRUE(eventually([this] { return !service.running(); })) << "the service was left running";
    if (heardAll)
        referee.applicationEnded();
    else
        referee.serviceEnded();

    const std::pair<const char*, QByteArray> written[] = {
        {"standard error", app->errors()},
        {"standard output", app->output()},
        {"the log", contentsOf(desktop.path("zelk/service.log"))},
        {"the settings", contentsOf(desktop.path("zelk/zelk.conf"))},
    };
    for (const auto& [place, contents] : written) {
        for (const QString& secret : {secretMark, vaultKey, QString(Desktop::password)})
            EXPECT_FALSE(contents.contains(secret.toUtf8())) << "a secret is in " << place << ":\n" << contents.data();
    }
    if (qEnvironmentVariableIsSet("ZELK_HOSTILE_JOURNAL"))
        note("it wrote:\n" + app->errors());
    app = nullptr;
}

void Hostile::note(const QString& event)
{
    journal.append(QString::number(double(stopwatch.elapsed()) / 1000, 'f', 1) + "  " + event);
}

void Hostile::report()
{
    if (HasFailure())
        std::cout << journal.mid(journal.size() - stepsShown).join('\n').toStdString() << '\n';
    if (QFile file(qEnvironmentVariable("ZELK_HOSTILE_JOURNAL"));
        !file.fileName().isEmpty() && file.open(QFile::WriteOnly))
        file.write(journal.join('\n').toUtf8() + '\n');

    std::cout << "seed " << seed << ": " << journal.size() << " moves, " << user.clicks().size()
              << " different controls, " << lives << " launches of the application and " << service.launches
              << " of the service\n";
    for (const auto& [outcome, count] : referee.outcomes().asKeyValueRange())
        std::cout << "  " << outcome.toStdString() << ": " << count << '\n';
}

TEST_F(Hostile, TheApplicationStaysUpGrantsNothingUncheckedAndKeepsItsSecrets)
{
    const seconds span(setting("ZELK_HOSTILE_SECONDS", 28));
    desktop.startNotifications();
    stopwatch.start();
    play(span * 3 / 4);

    // Then on for a while with prompts that can pass, since only behind them does the application hold stored secrets.
    referee.judge();
    user.knowsPassword = referee.passwordTyped = true;
    note("the user remembers the password");
    play(span / 4);
    if (app)
        end();
    report();
}

}  // namespace
}  // namespace zelk
