// What the fixed beginning of an API key says about it.
#pragma once

#include <QString>

#include <optional>

namespace zelk {

struct KeyHint {
    struct Cleaned {
        QString key;
        std::optional<QString> env;

        bool operator==(const Cleaned&) const = default;
    };

    QString provider;
    QString what;
    QString site;
    QString env;  // the environment variable that such keys usually go by
    bool live = false;  // it acts on real data, not in a test mode
    bool notSecret = false;

    static std::optional<KeyHint> of(const QString& key);
    /// The provider whose website is this lower-case host, or above or below it.
    static std::optional<KeyHint> ofSite(const QString& site);

    /// Takes a line from a shell profile or an environment file apart. A text of several lines, such as a private key,
    /// is no such line: it is the key exactly as it is, with its last line break.
    static Cleaned clean(const QString& line);
    /// "My Service" gives "MY_SERVICE"; the result may be empty.
    static QString envName(const QString& name);

    bool operator==(const KeyHint&) const = default;
};

}  // namespace zelk
