#include "model/Code.h"

namespace zelk {

std::optional<Code> Code::decode(const Json& json)
{
    const std::optional<QString> code = json.text("code");
    if (!code)
        return std::nullopt;
    return Code{.code = *code, .period = periodIn(json)};
}

qint64 Code::periodIn(const Json& json)
{
    const qint64 period = json.integer("period", 0);
    return period > 0 ? period : usualPeriod;
}

}  // namespace zelk
