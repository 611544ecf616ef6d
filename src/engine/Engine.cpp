// Starting, supervising and calling the service.
#include "engine/Engine.h"

#include "core/Environment.h"
#include "engine/ServiceLink.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zelk {
namespace {

// Counted since the last successful unlock: five exits each lead to a restart, the sixth to the
// failed state.
constexpr int mostRestarts = 5;
constexpr Duration restartDelay = 1s;

}  // namespace

Engine::~Engine()
{
    // The link is a child of this object, and `QObject` would delete it only after the members its
    // callbacks use are gone.
    stop();
}

// A path from `ZELK_BIN` is returned without checking that it exists; only the bundled one is
// checked.
std::optional<QString> Engine::binaryURL()
{
    // Absolute, so that a bare name is never looked up on the search path.
    if (const std::optional<QString> named = Environment::value("ZELK_BIN"))
        return QFileInfo(*named).absoluteFilePath();
    const QString bundled = QCoreApplication::applicationDirPath() + "/zelk";
    return QFileInfo::exists(bundled) ? std::optional(bundled) : std::nullopt;
}

void Engine::start()
{
    if (m_link)
        return;
    const std::optional<QString> program = binaryURL();
    if (!program) {
        state = {EngineState::failed, "the zelk binary is missing from the app bundle"};
        return;
    }

    try {
        Environment::makeSupportDir();
    } catch (const ZelkError& error) {
        state = {EngineState::failed, error.message};
        return;
    }
    // If the constructor throws, `m_link` stays null, so a later `retry` goes through `start`
    // again.
    try {
        m_link = new ServiceLink(*program, Environment::supportDir() + "/service.log",
            {
                .serve = [this](QString op, Json args) { return handlers.serve(std::move(op), std::move(args)); },
                .event = std::bind_front(&Engine::apply, this),
                .exited = std::bind_front(&Engine::exited, this),
            },
            this);
    } catch (const ZelkError& error) {
        state = {EngineState::failed, "couldn't start the zelk service: " + error.message};
        return;
    }
    // Not awaited: `start` returns while the unlock may still be running, and the outcome shows in
    // `state`.
    unlockAtLaunch();
    // With nobody to look at a code, nothing wakes the application.
    watch(
        m_link, [this] { return m_panelVisible() || handlers.hasOpenWindow(); },
        [this](bool looking) {
            m_ticker.cancel();
            if (looking)
                scheduleTick();
        });
}

void Engine::retry()
{
    m_restarts = 0;
    state = EngineState::starting;
    // A failed unlock leaves the service running, and then it is the unlock that is tried again.
    if (m_link)
        unlockAtLaunch();
    else
        start();
}

// The pending restart is cancelled first, or it would bring the service back. `m_link` is null
// before the link is destroyed, so a call made during its destruction fails as not running.
void Engine::stop()
{
    m_restart.cancel();
    m_ticker.cancel();
    delete std::exchange(m_link, nullptr);
}

void Engine::exited(int status)
{
    m_ticker.cancel();
    stopWatching(m_link);
    // This runs in a callback of the link itself, so the link may only be deleted later.
    std::exchange(m_link, nullptr)->deleteLater();
    exits = exits.peek() + 1;
    if (++m_restarts > mostRestarts) {
        state = {EngineState::failed,
            "the zelk service keeps stopping (exit " + QString::number(status)
                + "). see ~/Library/Application Support/zelk/service.log"};
        return;
    }
    state = EngineState::starting;
    m_restart = Clock::after(this, restartDelay, [this] { start(); });
}

// As this is a coroutine, the error of a missing service reaches the caller when it awaits, not
// when it calls. Ids keep counting across restarts.
Task<QJsonValue> Engine::call(QString op, QJsonObject args)
{
    if (!m_link)
        throw serviceNotRunning();
    co_return co_await m_link->call(m_nextID++, std::move(op), std::move(args));
}

// Undefined, unlike null, can't be mistaken for a JSON value that the service sent.
Task<QJsonValue> Engine::callQuietly(QString op, QJsonObject args)
{
    try {
        co_return co_await call(std::move(op), std::move(args));
    } catch (const ZelkError&) {
        co_return QJsonValue(QJsonValue::Undefined);
    }
}

}  // namespace zelk
