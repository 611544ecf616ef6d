// From whatever the user typed or pasted to the bare host name that the vault stores.
#pragma once

#include <QStringList>

#include <optional>

namespace zelk::Domain {

/// The host in lower case, without "www."; none when the text is no usable site.
std::optional<QString> normalize(const QString& typed);

/// The endings to suggest in the user's region, without their dot, "com" first.
QStringList endings();

}  // namespace zelk::Domain
