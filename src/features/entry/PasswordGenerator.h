// Strong passwords that can still be read out and typed.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace zelk::PasswordGenerator {

/// Fills all of the bytes, or answers false.
using RandomSource = std::function<bool(std::span<quint8>)>;
bool secureRandom(std::span<quint8> bytes);

/// Four groups of five characters, each drawn uniformly. None when the source fails.
std::optional<QString> generate(const RandomSource& fill = secureRandom);

}  // namespace zelk::PasswordGenerator
