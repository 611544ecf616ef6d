// The folder of earlier copies of the vault: every hour for the last 2 days, then one a day for 2 months. Those that
// merges make go first: of each hour only the newest few stay.
#pragma once

#include <QDateTime>
#include <QDir>

namespace zelk::service {

class Backups {
public:
    /// Before a change, before a restore, or before zelk took in, or wrote over, another application's save.
    enum class Occasion { change, restore, merge };

    struct Backup {
        QString name;
        QDateTime at;
        qint64 size = 0;
        Occasion occasion = Occasion::change;
        int number = 1;  // among those of one second
    };

    explicit Backups(const QString& folder)
        : m_folder(folder)
    {
    }

    /// Newest first. Files with other names are the user's own, and are left alone.
    QList<Backup> list() const;
    /// The contents of a backup that `list` names.
    QByteArray read(const QString& name) const;

    /// Whether the vault was copied before a change at some time after `time`.
    bool madeAfter(const QDateTime& time) const;
    /// Keeps a copy, and thins out the old ones.
    void add(const QByteArray& vault, Occasion occasion);

private:
    void thinOut();

    QDir m_folder;
};

}  // namespace zelk::service
