// The six kinds of entry.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelk {

enum class Kind { login, card, key, note, value, mac };

inline constexpr std::array allKinds{Kind::login, Kind::card, Kind::key, Kind::note, Kind::value, Kind::mac};

/// The kind with exactly this raw value.
std::optional<Kind> kindFrom(const QString& raw);
QString rawValue(Kind kind);
/// "Login", "Secure Note".
QString displayName(Kind kind);

/// Whether the policy "auto" may be chosen.
bool offersAuto(Kind kind);
/// Whether a new entry starts by asking on each use.
bool eachUse(Kind kind);

}  // namespace zelk
