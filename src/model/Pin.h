// The six-digit PIN that stands in for Touch ID, as it is typed.
#pragma once

#include <QString>

namespace zelk::Pin {

inline constexpr qsizetype length = 6;

/// The first six numeric characters of a text, in whatever script.
QString filtered(const QString& typed);
bool complete(const QString& pin);

}  // namespace zelk::Pin
