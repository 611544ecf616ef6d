#include "features/entry/PasswordGenerator.h"

#include <unistd.h>

namespace zelk::PasswordGenerator {
namespace {

/// Without the look-alikes l, I, O, 0 and 1.
constexpr std::string_view alphabet = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr size_t length = 20;
constexpr size_t groupLength = 5;
/// A byte from here on would favour the start of the alphabet.
constexpr size_t firstUnfairByte = 256 - 256 % alphabet.size();

}  // namespace

bool secureRandom(std::span<quint8> bytes)
{
    return getentropy(bytes.data(), bytes.size()) == 0;
}

std::optional<QString> generate(const RandomSource& fill)
{
    QString password;
    for (size_t drawn = 0; drawn < length;) {
        quint8 byte = 0;
        if (!fill({&byte, 1}))
            return std::nullopt;
        if (byte >= firstUnfairByte)
            continue;
        if (drawn > 0 && drawn % groupLength == 0)
            password += u'-';
        password += QLatin1Char(alphabet[byte % alphabet.size()]);
        ++drawn;
    }
    return password;
}

}  // namespace zelk::PasswordGenerator
