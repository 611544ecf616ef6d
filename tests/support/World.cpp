/*
 * Sets up what a test runs against and drives the scripted service, the engine and the prompts
 * from start to end. Replies are scripted before the launch or announcement that leads to their
 * use. The teardown ends the prompts first, then the engine, then delivers what is still queued.
 */
#include "support/World.h"

namespace zelk {

Surroundings::Surroundings()
{
    const QProcessEnvironment environment = service.environment();
    for (const QString& name : environment.keys())
        sandbox.setEnv(qPrintable(name), environment.value(name));
    platform.keyring().secret = vaultKey;
}

void Surroundings::withdrawPrompts()
{
    FakeAuthenticator& authenticator = platform.authenticator();
    // Set before the withdrawing, because the end of one prompt can bring up the next in the
    // queue, which then gets this answer at once.
    authenticator.answer = Prompt::Outcome::unanswered;
    for (const auto& prompt : authenticator.onScreen())
        prompt->withdraw();
}

Task<QImage> findNoIcon(QString, QPointer<QObject>)
{
    co_return {};
}

World::World()
{
    engine.handlers.approve = [](QString reason) { return Auth::approve(std::move(reason)); };
    engine.handlers.serve = [](QString, Json) -> Task<QJsonObject> { co_return QJsonObject(); };
}

// The members outlive this body, so whatever resumes or is deleted here still finds the engine and
// the fakes.
World::~World()
{
    withdrawPrompts();
    engine.stop();
    flushEvents();
}

void World::launch()
{
    engine.start();
    ASSERT_TRUE(eventually([this] { return service.running(); })) << qPrintable(engine.state().message);
    service.settle();
}

void World::openVault(const QJsonArray& entries)
{
    service.reply("entries", entries);
    launch();
    ASSERT_EQ(engine.state().phase, EngineState::ready);
    service.calls.clear();
}

void World::changeEntries(const QJsonArray& entries)
{
    service.reply("entries", entries);
    service.announce("changed");
    service.settle();
}

void World::killService(int status)
{
    service.exit(status);
    // Until the engine notices, a call is sent and waits; once it has, the call fails.
    await(engine.callQuietly("ping"));
}

}  // namespace zelk
