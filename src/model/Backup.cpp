#include "model/Backup.h"

namespace zelk {

std::optional<Backup> Backup::decode(const Json& json)
{
    const std::optional<QString> name = json.text("name");
    if (!name)
        return std::nullopt;
    const QDateTime distantPast(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return Backup{.name = *name, .at = json.date("at").value_or(distantPast), .size = json.integer("size", 0)};
}

}  // namespace zelk
