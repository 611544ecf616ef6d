// The vault file and, while it is unlocked, its contents. A change reaches the disk whole or is undone.
#pragma once

#include "service/kdbx/Database.h"
#include "service/vault/Backups.h"
#include "service/vault/Disk.h"
#include "service/vault/Handback.h"

#include <functional>
#include <future>

namespace zelk::service {

class Vault {
public:
    /// What an edit may ask of the save that follows it.
    struct Save {
        /// The vault is copied first, unless a backup was made after this time.
        QDateTime backupAfter;
        bool needed = true;
    };
    /// It may run again, on what another application saved meanwhile: it sets what it hands out, rather than adding to
    /// it.
    using Edit = std::function<void(kdbx::Database&, Save&)>;

    explicit Vault(const QString& folder);
    Q_DISABLE_COPY_MOVE(Vault)

    /// With `create`, makes the vault if there is none, and then answers true.
    bool unlock(const QString& password, bool create);
    void lock();
    bool isUnlocked() const { return m_open != nullptr; }

    // The rest fails with "locked" while the vault is.

    const kdbx::Database& database() { return open().database; }
    /// Takes in what others wrote to the file meanwhile, runs the edit and saves its outcome. Should another
    /// application save before that, the edit is made again on what it saved, a few times before "conflict".
    void change(const Edit& edit);
    /// Takes in what another application saved since the file was last read, unless it is damaged, half written or
    /// has another key: the next change says which. Cheap while the file stays as it was, and also when the file
    /// asks for a costly key derivation: that runs on a thread of its own, what was read last is served meanwhile,
    /// and the file is taken in once it is done.
    void refresh();
    /// Runs after a file was taken in between requests, when its key had been derived.
    void whenTakenInLater(std::function<void()> callback) { m_takenInLater = std::move(callback); }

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

    /// What zelk knows of one entry or group that it holds, by the numbers of the versions that it read or wrote.
    struct Held {
        /// Since when zelk has held it.
        int since = 0;
        std::optional<QDateTime> modified;
        /// Since when zelk has held it as it is now.
        int versionSince = 0;
        /// The version of zelk's that whoever made it as it is now had read.
        int madeFrom = 0;
    };

    Open& open();
    /// Marks the database as a version of zelk's own, and gives its file.
    QByteArray seal(kdbx::Database& database);
    /// Notes a version of zelk's own that is in the file now.
    void remember(const kdbx::Database& database);
    /// Notes what zelk took in from the file, and, when it holds just what its mark says, that version of zelk's.
    void takeIn(const kdbx::Database& database, bool zelks);
    /// Notes the version of each entry and group that the database holds, and forgets those that it lacks.
    void hold(const kdbx::Database& database, int madeFrom);
    /// Whether a save whose mark is `mark` came from one that held that object as zelk holds it now, or made it so.
    bool seen(const QString& mark, const QByteArray& uuid, const std::optional<QDateTime>& modified) const;
    /// Reads the file, or what another application saved just before zelk's save took its place, and merges what zelk
    /// holds into it. When that lacked some of it, or held what no version of zelk's held, the outcome is written back,
    /// unless `write` leaves that to the change that follows. Fails unless it can be taken in. Hold the folder's lock.
    void catchUp(bool write, std::optional<QByteArray> swappedOut = std::nullopt);
    /// Brings in what another application saved just before a save of zelk's took its place, or keeps it as a backup.
    /// Says whether either was done.
    bool rescue(QByteArray theirs);
    /// Merges in what zelk itself last wrote, and what a service that was stopped left staged, should the file lack
    /// them: another application may have saved while zelk was locked, or before a killed zelk took in its save.
    void catchUpWithOwnSaves();
    /// Keeps as a backup a save that couldn't be merged. Says whether it could.
    bool keepAside(const QByteArray& file, const ZelkError& why);
    /// Keeps a copy of the file that zelk writes next, as safely as the file itself.
    void keepOwnSave(const QByteArray& file);
    /// Keeps zelk's version as a backup before a merge: always when it would lose some of it, else at most once a
    /// minute.
    void backUpBeforeMerge(bool losing);

    /// A key derivation for a file that another application saved, on a thread of its own.
    struct Derivation {
        quint64 number;
        kdbx::Kdf kdf;
        std::future<kdbx::Bytes> stretched;
    };

    /// Whether the file needs a key derivation that isn't done yet, which is then started.
    bool startsDerivation(const QByteArray& file);
    void derived(quint64 number);
    /// Waits for a derivation that runs, and keeps what it made.
    void finishDerivation();
    void undoEdit();

    QString m_folder;
    QString m_path;
    /// What zelk last wrote to the file, or a merge that holds what its save swapped out until that is written: another
    /// application may save over it, and zelk may be locked or stopped.
    QString m_ownPath;
    Backups m_backups;
    std::unique_ptr<Open> m_open;
    /// The version of the file that was last read or saved, whether it was taken in or not.
    std::optional<FileIdentity> m_seen;
    bool m_changed = false;
    /// What is served holds more than the file: a merge is yet to be written.
    bool m_unsaved = false;
    /// When zelk's version was last kept before it went back into another application's save.
    std::optional<QDateTime> m_mergeBackedUp;
    /// The number of each version that zelk wrote, by its mark.
    QHash<QString, int> m_known;
    std::deque<QString> m_marks;  // oldest first
    QHash<QByteArray, Held> m_held;
    /// Counts the versions that zelk read or wrote.
    int m_sequence = 0;

    std::optional<Derivation> m_derivation;
    quint64 m_derivations = 0;
    std::function<void()> m_takenInLater;
    Handback m_handback;
};

}  // namespace zelk::service
