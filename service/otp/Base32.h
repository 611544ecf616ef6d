// The alphabet that 2FA keys are written in (RFC 4648), without padding.
#pragma once

#include <QString>

#include <optional>

namespace zelk::service::Base32 {

QString encode(const QByteArray& bytes);
/// Takes a key as sites print it: in either case, in groups, padded or not, and of any length.
std::optional<QByteArray> decode(const QString& text);

}  // namespace zelk::service::Base32
