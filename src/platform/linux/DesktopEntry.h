// A desktop entry file: how an application is named, drawn and started.
#pragma once

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zelk {

class DesktopEntry {
public:
    /// None when the file cannot be read.
    static std::optional<DesktopEntry> read(const QString& path);
    /// A program's path as the value of "Exec".
    static QString execValue(const QString& program);

    QString value(const QString& key) const { return m_values.value(key); }
    /// In the user's language.
    QString name() const;
    /// The program and its arguments. The address is always one argument, and no shell reads it.
    QStringList command(const QUrl& url = {}) const;

    QString id;

private:
    QHash<QString, QString> m_values;
};

}  // namespace zelk
