#include "service/vault/Vault.h"

#include "core/Clock.h"
#include "service/vault/ActivityLog.h"

#include <cstring>
#include <thread>

namespace zelk::service {
namespace {

using kdbx::Database;

constexpr qint64 secondsBetweenBackups = 3600;
// Another application that saves more often than this, between one read and the next, keeps zelk from saving.
constexpr int savesTried = 5;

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
        return false;
    }

    if (!create)
        throw notFound("there's no vault file in zelk's folder");
    if (password.isEmpty())
        throw badRequest("a vault needs a key");
    Database database = Database::create();
    const QByteArray file = database.save(key);
    StagedFile staged(m_path, file);
    const FileIdentity identity = staged.identity();
    staged.create();
    m_open = std::make_unique<Open>(std::move(key), file, std::move(database));
    m_seen = identity;
    return true;
}

void Vault::lock()
{
    m_derivation.reset();
    m_open.reset();
    wipeStack();
}

void Vault::change(const Edit& edit)
{
    Open& current = open();
    const FolderLock folderLock(m_folder);
    finishDerivation();
    for (int attempt = 1;; ++attempt) {
        catchUp();
        try {
            Save save{.backupAfter = Clock::now().addSecs(-secondsBetweenBackups)};
            edit(current.database, save);
            if (!save.needed)
                return;
            const QByteArray file = current.database.save(current.key);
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
            staged.replace();
            current.file = file;
            m_seen = identity;
            m_changed = true;
            return;
        } catch (...) {
            undoEdit();
            throw;
        }
    }
}

void Vault::refresh()
{
    // One derivation at a time: when it ends, this runs again on what the file is then.
    if (!m_open || m_derivation || identityOf(m_path) == m_seen)
        return;
    try {
        if (const std::optional<QByteArray> file = readFile(m_path); file && startsDerivation(*file))
            return;
        catchUp();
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

    const QByteArray file = database.save(current.key);
    StagedFile staged(m_path, file);
    m_backups.add(readFile(m_path).value_or(current.file), Backups::Occasion::restore);
    const FileIdentity identity = staged.identity();
    staged.replace();
    current.file = file;
    current.database = std::move(database);
    m_seen = identity;
    m_changed = true;
}

Vault::Open& Vault::open()
{
    if (!m_open)
        throw ZelkError("locked", "zelk is locked");
    return *m_open;
}

void Vault::catchUp()
{
    std::optional<FileVersion> version = readVersion(m_path);
    m_seen = version ? std::optional(version->identity) : std::nullopt;
    if (version)
        catchUp(version->contents);
}

void Vault::catchUp(const QByteArray& file)
{
    if (file == m_open->file)
        return;
    m_open->database = openWithKnownKey(
        file, m_open->key, "the vault file has another key now. quit zelk, open it again and enter that key");
    m_open->file = file;
    m_changed = true;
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
