// The vault file and, while it is unlocked, its contents. A change reaches the disk whole or is undone.
#pragma once

#include "service/kdbx/Database.h"
#include "service/vault/Backups.h"

#include <functional>

namespace zelk::service {

class Vault {
public:
    /// What an edit may ask of the save that follows it.
    struct Save {
        /// The vault is copied first, unless a backup was made after this time.
        QDateTime backupAfter;
        bool needed = true;
    };
    using Edit = std::function<void(kdbx::Database&, Save&)>;

    explicit Vault(const QString& folder);

    /// With `create`, makes the vault if there is none, and then answers true.
    bool unlock(const QString& password, bool create);
    void lock();
    bool isUnlocked() const { return m_open != nullptr; }

    // The rest fails with "locked" while the vault is.

    const kdbx::Database& database() { return open().database; }
    /// Takes in what others wrote to the file meanwhile, runs the edit and saves its outcome.
    void change(const Edit& edit);

    QList<Backups::Backup> backups();
    /// Goes back to a backup, after keeping the vault as it is now. The activity log stays.
    void restoreBackup(const QString& name);

    /// Whether the contents have changed since this was last asked.
    bool takeChanged() { return std::exchange(m_changed, false); }

private:
    struct Open {
        kdbx::Key key;
        QByteArray file;  // what `database` was read from or last saved as
        kdbx::Database database;
    };

    Open& open();
    void catchUp(const QByteArray& file);
    void undoEdit();

    QString m_folder;
    QString m_path;
    Backups m_backups;
    std::unique_ptr<Open> m_open;
    bool m_changed = false;
};

}  // namespace zelk::service
