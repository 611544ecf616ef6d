/*
 * Hands the condition to `switchOn`, which builds the matching branch anew on each flip.
 */
#include "kit/layout/Dynamic.h"

namespace zelk {

View when(Value<bool> condition, Build build, Build otherwise)
{
    return switchOn(std::move(condition), [=](bool holds) {
        const Build& chosen = holds ? build : otherwise;
        return chosen ? chosen() : View();
    });
}

}  // namespace zelk
