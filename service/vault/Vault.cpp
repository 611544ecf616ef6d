#include "service/vault/Vault.h"

#include "core/Clock.h"
#include "service/vault/ActivityLog.h"

#include <cstring>
#include <thread>

namespace zelk::service {
namespace {

using kdbx::Database;

constexpr qint64 secondsBetweenBackups = 3600;
// Another application that keeps saving what it read before zelk's change would otherwise fill the folder.
constexpr qint64 secondsBetweenMergeBackups = 60;
// Another application that saves more often than this, between one read and the next, keeps zelk from saving.
constexpr int savesTried = 5;
// A save that was swapped out half written counts as damaged once it stays as it is for that many looks, 20 ms apart,
// or after the most looks.
constexpr int swappedLooksUnchanged = 5;
constexpr int swappedLooks = 100;
// Far more than the saves of zelk that come between another application's reading the file and its save.
constexpr size_t versionsKnown = 1000;
constexpr const char* markKey = "zelk.saved";
constexpr const char* ownSaveStaged = ".zelk-staged-saved";

/// For a file that ought to open with the key in use, where "unlock_failed" would blame the user.
Database openWithKnownKey(const QByteArray& file, kdbx::Key& key, const QString& ifOtherKey)
{
    try {
        return Database::open(file, key);
    } catch (const ZelkError& error) {
        if (error.code == wrongKey().code)
            throw ZelkError("other_key", ifOtherKey);
        throw;
    }
}

/// A mark names one version of zelk's: chance makes it unique, and a digest of what the version holds tells whether a
/// file that carries it holds just that, since other applications keep the mark as they read it.
QString markOf(const Database& database, const QByteArray& nonce)
{
    std::vector<Database::Version> versions = database.versions();
    std::ranges::sort(versions, {}, &Database::Version::uuid);
    kdbx::Bytes held;
    for (const auto& [uuid, modified] : versions) {
        kdbx::append(held, kdbx::viewOf(uuid));
        kdbx::append(held, kdbx::littleEndian(quint64(modified ? modified->toSecsSinceEpoch() : 0)));
    }
    const kdbx::Bytes digest = kdbx::sha256({kdbx::viewOf(nonce), held});
    return QString::fromLatin1(nonce.toHex() + '.' + QByteArrayView(digest).first(16).toByteArray().toHex());
}

/// Whether the database is the version of zelk's that its mark names, rather than another application's save of it.
bool holdsWhatItsMarkSays(const Database& database)
{
    const QString mark = database.data(markKey);
    const QByteArray nonce = QByteArray::fromHex(mark.section(u'.', 0, 0).toLatin1());
    return !nonce.isEmpty() && markOf(database, nonce) == mark;
}

/// Overwrites what finished calls left below this frame, such as the buffer of the XML writer.
[[gnu::noinline]] void wipeStack()
{
    std::array<char, size_t(256) << 10> stack;
    explicit_bzero(stack.data(), stack.size());
}

}  // namespace

Vault::Vault(const QString& folder)
    : m_folder(folder)
    , m_path(QDir(folder).filePath("vault.kdbx"))
    , m_ownPath(QDir(folder).filePath(".zelk-saved.kdbx"))
    , m_backups(QDir(folder).filePath("backups"))
{
}

bool Vault::unlock(const QString& password, bool create)
{
    const FolderLock folderLock(m_folder);
    m_derivation.reset();
    kdbx::Key key(password);
    if (std::optional<FileVersion> version = readVersion(m_path)) {
        Database database = Database::open(version->contents, key);
        m_open = std::make_unique<Open>(std::move(key), std::move(version->contents), std::move(database));
        m_seen = version->identity;
        takeIn(m_open->database, holdsWhatItsMarkSays(m_open->database));
        catchUpWithOwnSaves();
        return false;
    }

    if (!create)
        throw notFound("there's no vault file in zelk's folder");
    if (password.isEmpty())
        throw badRequest("a vault needs a key");
    m_open = std::make_unique<Open>(std::move(key), QByteArray(), Database::create());
    try {
        // The vault that zelk wrote last has gone, and the new one has nothing of it.
        if (const std::optional<QByteArray> own = readFile(m_ownPath)) {
            m_backups.add(*own, Backups::Occasion::change);
            QFile::remove(m_ownPath);
        }
        m_open->file = seal(m_open->database);
        StagedFile staged(m_path, m_open->file);
        m_seen = staged.identity();
        staged.create();
        keepOwnSave(m_open->file);
    } catch (...) {
        m_open.reset();
        throw;
    }
    remember(m_open->database);
    return true;
}

void Vault::lock()
{
    m_derivation.reset();
    m_open.reset();
    m_unsaved = false;
    m_known.clear();
    m_marks.clear();
    m_held.clear();
    wipeStack();
}

void Vault::change(const Edit& edit)
{
    Open& current = open();
    const FolderLock folderLock(m_folder);
    finishDerivation();
    for (int attempt = 1;; ++attempt) {
        // A merge goes to the disk with the change, rather than in a save of its own.
        catchUp(false);
        try {
            Save save{.backupAfter = Clock::now().addSecs(-secondsBetweenBackups)};
            edit(current.database, save);
            if (!save.needed && !m_unsaved)
                return;
            const QByteArray file = seal(current.database);
            StagedFile staged(m_path, file);
            if (!m_backups.madeAfter(save.backupAfter))
                m_backups.add(current.file, Backups::Occasion::change);
            // Other KeePass applications don't heed the folder's lock, and their save would be lost.
            if (identityOf(m_path) != m_seen) {
                if (attempt == savesTried)
                    throw ZelkError("conflict", "another application keeps saving the vault just now. try again");
                undoEdit();
                continue;
            }
            const FileIdentity identity = staged.identity();
            keepOwnSave(file);
            std::optional<QByteArray> theirs;
            try {
                theirs = staged.exchange(m_seen);
            } catch (...) {
                // A change that failed doesn't come back at the next unlock.
                keepOwnSave(current.file);
                throw;
            }
            current.file = file;
            m_seen = identity;
            m_changed = true;
            m_unsaved = false;
            remember(current.database);
            if (theirs)
                rescue(std::move(*theirs));
            return;
        } catch (...) {
            undoEdit();
            throw;
        }
    }
}

bool Vault::rescue(QByteArray theirs)
{
    try {
        catchUp(true, theirs);
        return true;
    } catch (const ZelkError& error) {
        return keepAside(theirs, error);
    }
}

bool Vault::keepAside(const QByteArray& file, const ZelkError& why)
{
    // Half written, perhaps, by an application that writes into the file: it is kept all the same.
    qWarning("zelk: kept a save that couldn't be merged as a backup: %s", qUtf8Printable(why.message));
    try {
        m_backups.add(file, Backups::Occasion::merge);
        return true;
    } catch (const ZelkError& failure) {
        qWarning("zelk: couldn't keep a save that couldn't be merged: %s", qUtf8Printable(failure.message));
        return false;
    }
}

void Vault::catchUpWithOwnSaves()
{
    try {
        // Read before anything is staged, which takes its place.
        const std::optional<QByteArray> left = StagedFile::leftBehind(m_path);
        const QByteArray file = m_open->file;
        const std::optional<QByteArray> own = readFile(m_ownPath);
        if (own && *own != file) {
            std::optional<Database> database;
            try {
                database = Database::open(*own, m_open->key);
            } catch (const ZelkError& error) {
                // Made with the key from before another application changed it, perhaps.
                if (keepAside(*own, error))
                    QFile::remove(m_ownPath);
            }
            if (database) {
                m_open->file = *own;
                m_open->database = std::move(*database);
                remember(m_open->database);
                // Written with what was left staged, if anything was.
                catchUp(false);
            }
        }
        const bool ours = left && (*left == file || *left == own);
        if (left && (ours || rescue(*left)))
            StagedFile::dropLeftBehind(m_path);
        if (m_unsaved)
            catchUp(true);
    } catch (const ZelkError& error) {
        // What was merged is served, and the next change or look writes it.
        m_unsaved = true;
        qWarning("zelk: couldn't write back what zelk saved before: %s", qUtf8Printable(error.message));
    }
}

void Vault::keepOwnSave(const QByteArray& file)
{
    StagedFile(m_ownPath, file, ownSaveStaged).replace();
}

void Vault::backUpBeforeMerge(bool losing)
{
    const QDateTime now = Clock::now();
    if (!losing && m_mergeBackedUp && *m_mergeBackedUp >= now.addSecs(-secondsBetweenMergeBackups))
        return;
    m_backups.add(m_open->file, Backups::Occasion::merge);
    m_mergeBackedUp = now;
}

void Vault::refresh()
{
    // One derivation at a time: when it ends, this runs again on what the file is then.
    if (!m_open || m_derivation || (identityOf(m_path) == m_seen && !m_unsaved))
        return;
    try {
        if (const std::optional<QByteArray> file = readFile(m_path); file && startsDerivation(*file))
            return;
        const FolderLock folderLock(m_folder);
        catchUp(true);
    } catch (const ZelkError& error) {
        // Until the file changes again, what was taken in last is served.
        m_seen = identityOf(m_path);
        qWarning("zelk: didn't take in the vault file as it is now: %s", qUtf8Printable(error.message));
    }
}

QList<Backups::Backup> Vault::backups()
{
    open();
    return m_backups.list();
}

void Vault::restoreBackup(const QString& name)
{
    Open& current = open();
    const FolderLock folderLock(m_folder);
    Database database = openWithKnownKey(m_backups.read(name), current.key, "that backup was made with another key");
    ActivityLog::copy(current.database, database);

    const QByteArray file = seal(database);
    StagedFile staged(m_path, file);
    m_backups.add(readFile(m_path).value_or(current.file), Backups::Occasion::restore);
    const FileIdentity identity = staged.identity();
    keepOwnSave(file);
    try {
        staged.replace();
    } catch (...) {
        keepOwnSave(current.file);
        throw;
    }
    current.file = file;
    current.database = std::move(database);
    m_seen = identity;
    m_changed = true;
    m_unsaved = false;
    remember(current.database);
}

Vault::Open& Vault::open()
{
    if (!m_open)
        throw ZelkError("locked", "zelk is locked");
    return *m_open;
}

void Vault::catchUp(bool write, std::optional<QByteArray> swappedOut)
{
    // What it swaps out stays where it was staged until the next turn has taken it in.
    std::optional<StagedFile> staged;
    for (int attempt = 1;; ++attempt) {
        // What was swapped out is no longer in the file, which lacks it whatever the merge says.
        const bool swapped = swappedOut.has_value();
        QByteArray contents;
        if (swapped) {
            contents = *std::exchange(swappedOut, std::nullopt);
        } else {
            std::optional<FileVersion> version = readVersion(m_path);
            m_seen = version ? std::optional(version->identity) : std::nullopt;
            if (!version || version->contents == m_open->file)
                return;
            contents = std::move(version->contents);
        }
        std::optional<Database> opened;
        for (int look = 1, unchanged = 0; !opened; ++look) {
            try {
                opened = openWithKnownKey(contents, m_open->key,
                    "the vault file has another key now. quit zelk, open it again and enter that key");
            } catch (const ZelkError& error) {
                if (!swapped)
                    throw;
                // An application that writes into the file may still be writing into what was swapped out.
                std::optional<QByteArray> again;
                if (error.code == "damaged" && look < swappedLooks && unchanged < swappedLooksUnchanged) {
                    std::this_thread::sleep_for(20ms);
                    again = StagedFile::leftBehind(m_path);
                }
                if (again) {
                    unchanged = *again == contents ? unchanged + 1 : 0;
                    contents = std::move(*again);
                    continue;
                }
                // The file holds zelk's version already.
                if (keepAside(contents, error))
                    return;
                throw;
            }
        }
        Database& theirs = *opened;
        const QString mark = theirs.data(markKey);
        const bool zelks = holdsWhatItsMarkSays(theirs);
        const bool lackedEntries =
            theirs.merge(m_open->database, [&](const QByteArray& uuid, const std::optional<QDateTime>& modified) {
                return seen(mark, uuid, modified);
            });
        const bool lacking = ActivityLog::merge(m_open->database, theirs) || lackedEntries;
        m_changed = true;
        // What the other application deleted, or replaced without keeping zelk's version, goes from zelk too.
        if (const bool losing = !theirs.holdsAllOf(m_open->database); losing || lacking || swapped)
            backUpBeforeMerge(losing);
        takeIn(theirs, zelks && !lacking);
        if (!lacking && !swapped && zelks) {
            m_open->database = std::move(theirs);
            m_open->file = std::move(contents);
            m_unsaved = false;
            return;
        }

        // Another application saved what it had read before zelk's last change: that change goes back in. Or it saved
        // what no version of zelk's held, which goes back under a mark of zelk's, so that whoever reads it next and
        // deletes some of it without a record is seen to have read it.
        m_open->file = seal(theirs);
        m_open->database = std::move(theirs);
        // Should the file not take it, the next change or look tries again, and meanwhile the outcome is served.
        m_unsaved = true;
        if (!write)
            return;
        // What was swapped out lies only where the next save is staged: until the file holds the merge, zelk's own copy
        // does, should another application keep this save from going through, or zelk be locked or stopped meanwhile.
        if (swapped)
            keepOwnSave(m_open->file);
        staged.emplace(m_path, m_open->file);
        if (identityOf(m_path) != m_seen) {
            if (attempt == savesTried)
                throw ZelkError("conflict", "another application keeps saving the vault just now. try again");
            continue;
        }
        const FileIdentity identity = staged->identity();
        if (!swapped)
            keepOwnSave(m_open->file);
        swappedOut = staged->exchange(m_seen);
        m_seen = identity;
        m_unsaved = false;
        remember(m_open->database);
        if (!swappedOut)
            return;
    }
}

QByteArray Vault::seal(Database& database)
{
    database.setData(markKey, markOf(database, QByteArrayView(kdbx::randomBytes(16)).toByteArray()));
    return database.save(m_open->key);
}

void Vault::remember(const Database& database)
{
    ++m_sequence;
    hold(database, m_sequence);
    if (const QString mark = database.data(markKey); !m_known.contains(mark)) {
        m_known.insert(mark, m_sequence);
        m_marks.push_back(mark);
    }
    while (m_marks.size() > versionsKnown) {
        m_known.remove(m_marks.front());
        m_marks.pop_front();
    }
}

void Vault::takeIn(const Database& database, bool zelks)
{
    // What another application changed, it made from the version of zelk's that it read, when that is known.
    const int madeFrom = m_known.value(database.data(markKey), m_sequence + 1);
    if (zelks)
        return remember(database);
    ++m_sequence;
    hold(database, madeFrom);
}

void Vault::hold(const Database& database, int madeFrom)
{
    QHash<QByteArray, Held> held;
    for (const auto& [uuid, modified] : database.versions()) {
        Held known = m_held.value(uuid, {.since = m_sequence});
        if (known.modified != modified || known.versionSince == 0)
            known = {.since = known.since, .modified = modified, .versionSince = m_sequence, .madeFrom = madeFrom};
        held.insert(uuid, known);
    }
    m_held = std::move(held);
}

bool Vault::seen(const QString& mark, const QByteArray& uuid, const std::optional<QDateTime>& modified) const
{
    const auto known = m_known.constFind(mark);
    const auto held = m_held.constFind(uuid);
    if (known == m_known.cend() || held == m_held.cend() || held->modified != modified || held->since > *known)
        return false;
    // It went into that version as it is now, or it was changed in a save of one that read that version, as the
    // application that deletes it may have done before.
    return held->versionSince <= *known || held->madeFrom == *known;
}

bool Vault::startsDerivation(const QByteArray& file)
{
    if (file == m_open->file)
        return false;
    kdbx::ByteReader reader(kdbx::viewOf(file));
    const kdbx::Kdf kdf = kdbx::Header::read(reader).settings.kdf;
    if (m_open->key.holds(kdf) || kdf.isQuick())
        return false;

    const quint64 number = ++m_derivations;
    std::packaged_task<kdbx::Bytes()> stretch(
        [kdf, composite = m_open->key.composite()] { return kdf.stretch(composite); });
    std::future<kdbx::Bytes> stretched = stretch.get_future();
    try {
        std::thread([stretch = std::move(stretch), post = m_handback.post(), this, number]() mutable {
            stretch();
            post([this, number] { derived(number); });  // never runs once the vault is gone
        }).detach();
    } catch (const std::system_error&) {
        return false;  // then it is done here and now
    }
    m_derivation.emplace(number, kdf, std::move(stretched));
    return true;
}

void Vault::derived(quint64 number)
{
    if (!m_derivation || m_derivation->number != number)
        return;  // locked meanwhile, or taken by a change
    finishDerivation();
    refresh();
    if (m_takenInLater)
        m_takenInLater();
}

void Vault::finishDerivation()
{
    if (!m_derivation)
        return;
    Derivation derivation = std::move(*m_derivation);
    m_derivation.reset();
    try {
        m_open->key.remember(derivation.kdf, derivation.stretched.get());
    } catch (const std::exception& error) {
        // The change that reads the file next derives the key itself, and fails as this did.
        m_seen = identityOf(m_path);
        qWarning("zelk: couldn't derive the key of the vault file as it is now: %s", error.what());
    }
}

void Vault::undoEdit()
{
    // Should even this fail, the vault is locked rather than left half edited.
    std::unique_ptr<Open> edited = std::move(m_open);
    edited->database = Database::open(edited->file, edited->key);
    m_open = std::move(edited);
}

}  // namespace zelk::service
