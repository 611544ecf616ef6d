// The pieces of an otpauth link. Real ones hold blanks and stray signs that a strict URL parser refuses.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace zelk::service {

struct Link {
    /// None for a text without "://".
    static std::optional<Link> split(const QString& text);

    QString scheme;  // in lower case
    QString host;
    QString label;
    QHash<QString, QString> query;  // by lower-case name
};

}  // namespace zelk::service
