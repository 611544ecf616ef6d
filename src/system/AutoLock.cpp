/*
 * Locks the engine on either of two triggers: the session's sleep callback, or a check repeated
 * every 30 seconds.
 */
#include "system/AutoLock.h"

#include "engine/Engine.h"
#include "platform/Platform.h"
#include "system/Prefs.h"

namespace zelk {

AutoLock::~AutoLock()
{
    Platform::shared().session().onSleep = [] {};
}

void AutoLock::start()
{
    Platform::shared().session().onSleep = onSleep;
    Clock::every(this, 30s, [] { check(); });
}

void AutoLock::onSleep()
{
    if (Prefs::shared().autoLock() == u"sleep")
        Engine::shared().lock();
}

Task<> AutoLock::check()
{
    bool isNumber = false;
    // Only a number passes the parse, so "never" and "sleep" end the check below.
    const std::chrono::duration<double> away(60 * Prefs::shared().autoLock().toDouble(&isNumber));
    if (!isNumber || Engine::shared().state() != EngineState::ready)
        co_return;

    const Duration idle = (co_await Platform::shared().session().idleTime()).value_or(Duration(0));
    const auto longAgo = [&](const Activity& record) { return Duration(record.ts.msecsTo(Clock::now())) >= away; };
    // Idle time counts milliseconds and `away` seconds: "5" gives 300, compared as 300000.
    if (idle.count() >= away.count() * 1000 && std::ranges::all_of(Engine::shared().activity(), longAgo))
        co_await Engine::shared().lock();
}

}  // namespace zelk
