#include "service/vault/Disk.h"

#include "core/ZelkError.h"

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk::service {
namespace {

ZelkError failure(const char* verb, const QString& path, const QString& reason)
{
    // The system's sentence starts with a capital; a path in the reason keeps its case.
    const QString lowered = reason.isEmpty() ? reason : reason.front().toLower() + reason.sliced(1);
    return {"io", QString("couldn't %1 %2: %3").arg(verb, QFileInfo(path).fileName(), lowered)};
}

/// Passes on the result of a system call, unless it failed.
template <std::integral Result>
Result checked(Result result, const char* verb, const QString& path)
{
    if (result < 0)
        throw failure(verb, path, qt_error_string(errno));
    return result;
}

int openFolder(const QString& folder)
{
    return checked(open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC), "open", folder);
}

/// A file that the user linked to from the support folder stays where they put it. A link whose target has gone,
/// with the disk that held it, stays a link: a file in its place would part from the vault when the disk is back.
QString behindLinks(const QString& path)
{
    const QFileInfo file(path);
    if (const QString target = file.canonicalFilePath(); !target.isEmpty())
        return target;
    if (file.isSymLink())
        throw failure("save", path, "it links to " + file.symLinkTarget() + ", which isn't there");
    return path;
}

FileIdentity identityIn(const struct stat& status)
{
    return {
        status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace

std::optional<QByteArray> readFile(const QString& path)
{
    std::optional<FileVersion> version = readVersion(path);
    return version ? std::optional(std::move(version->contents)) : std::nullopt;
}

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat status{};
    if (stat(QFile::encodeName(path), &status) < 0)
        return std::nullopt;
    return identityIn(status);
}

std::optional<FileVersion> readVersion(const QString& path)
{
    // Without the flag, opening a named pipe would wait for a writer that may never come.
    const int descriptor = open(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT)
        return std::nullopt;
    checked(descriptor, "read", path);
    QFile file;
    if (!file.open(descriptor, QFile::ReadOnly, QFile::AutoCloseHandle)) {
        close(descriptor);
        throw failure("read", path, file.errorString());
    }
    struct stat status{};
    checked(fstat(descriptor, &status), "read", path);
    if (!S_ISREG(status.st_mode))
        throw failure("read", path, "it isn't a regular file");
    FileVersion version{file.readAll(), identityIn(status)};
    if (file.error() != QFile::NoError)
        throw failure("read", path, file.errorString());
    return version;
}

void makeFolder(const QString& path)
{
    if (!QFileInfo(path).isDir())
        checked(mkdir(QFile::encodeName(path), S_IRWXU), "make", path);
}

FolderLock::FolderLock(const QString& folder)
    : m_descriptor(openFolder(folder))
{
    QScopeGuard undo([&] { close(m_descriptor); });
    checked(TEMP_FAILURE_RETRY(flock(m_descriptor, LOCK_EX)), "lock", folder);
    undo.dismiss();
}

FolderLock::~FolderLock()
{
    close(m_descriptor);
}

StagedFile::StagedFile(const QString& path, const QByteArray& contents, const QString& stagedName)
    : m_path(behindLinks(path))
    , m_staged(QFileInfo(m_path).dir().filePath(stagedName))
{
    const QByteArray name = QFile::encodeName(m_staged);
    unlink(name);
    const int file = checked(open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR), "save", path);
    const QScopeGuard closing([&] { close(file); });
    QScopeGuard undo([&] { unlink(name); });
    for (QByteArrayView rest = contents; !rest.isEmpty();)
        rest = rest.sliced(checked(TEMP_FAILURE_RETRY(write(file, rest.data(), size_t(rest.size()))), "save", path));
    checked(fsync(file), "save", path);
    undo.dismiss();
}

StagedFile::~StagedFile()
{
    unlink(QFile::encodeName(m_staged));
}

FileIdentity StagedFile::identity() const
{
    struct stat status{};
    checked(stat(QFile::encodeName(m_staged), &status), "save", m_path);
    return identityIn(status);
}

void StagedFile::replace()
{
    checked(rename(QFile::encodeName(m_staged), QFile::encodeName(m_path)), "save", m_path);
    syncFolder();
}

std::optional<QByteArray> StagedFile::exchange(const std::optional<FileIdentity>& expected)
{
    if (renameat2(AT_FDCWD, QFile::encodeName(m_staged), AT_FDCWD, QFile::encodeName(m_path), RENAME_EXCHANGE) < 0) {
        // Some file systems can't swap two files, and there may be no file to swap with.
        if (errno != EINVAL && errno != ENOENT)
            throw failure("save", m_path, qt_error_string(errno));
        replace();
        return std::nullopt;
    }
    syncFolder();
    // What was in the file's place a moment ago now lies where ours was staged, until it is dropped.
    return identityOf(m_staged) == expected ? std::nullopt : readFile(m_staged);
}

void StagedFile::create()
{
    const QByteArray from = QFile::encodeName(m_staged);
    const QByteArray to = QFile::encodeName(m_path);
    // Network file systems lack the flag, but have links, which don't replace a file either.
    if (const int result = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); result < 0)
        checked(errno == EINVAL ? link(from, to) : result, "create", m_path);
    syncFolder();
}

std::optional<QByteArray> StagedFile::leftBehind(const QString& path, const QString& name)
{
    return readFile(QFileInfo(behindLinks(path)).dir().filePath(name));
}

void StagedFile::dropLeftBehind(const QString& path, const QString& name)
{
    unlink(QFile::encodeName(QFileInfo(behindLinks(path)).dir().filePath(name)));
}

void StagedFile::syncFolder() const
{
    const int folder = openFolder(QFileInfo(m_path).path());
    const QScopeGuard closing([&] { close(folder); });
    // Some file systems have no way to sync a folder.
    if (fsync(folder) < 0 && errno != EINVAL)
        throw failure("save", m_path, qt_error_string(errno));
}

}  // namespace zelk::service
