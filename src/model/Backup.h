// One copy of the vault file that the service keeps.
#pragma once

#include "core/Json.h"

namespace zelk {

struct Backup {
    QString name;
    QDateTime at;
    qint64 size = 0;  // in bytes

    static std::optional<Backup> decode(const Json& json);
    bool operator==(const Backup&) const = default;
};

}  // namespace zelk
