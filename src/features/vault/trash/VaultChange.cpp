/*
 * Awaits a change, leaves its error message or nothing in the shared problem, then refreshes the
 * engine.
 */
#include "features/vault/trash/VaultChange.h"

#include "engine/Engine.h"

namespace zelk {

Task<> changeAndReload(Task<> change, Problem problem)
{
    try {
        co_await change;
        *problem = std::nullopt;
    } catch (const ZelkError& error) {
        *problem = error.message;
    }
    // Outside the `try`, so an error of the refresh itself is not caught here.
    co_await Engine::shared().refresh();
}

}  // namespace zelk
