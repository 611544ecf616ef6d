/*
 * Asks the user for a place and writes the recovery key there with instructions for its use. The
 * text goes to a temporary file first, which is checked, filled, synced and only then renamed to
 * the chosen path. Each failed step throws a `ZelkError`, and the temporary file is removed as the
 * stack unwinds.
 */
#include "features/settings/vault/RecoveryKit.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/ZelkError.h"
#include "kit/controls/FilePanel.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {
namespace {

QString contents(const QString& key)
{
    return "zelk recovery key\n"
           "=================\n"
           "\n"
        + key
        + "\n"
          "\n"
          "this key opens your zelk vault:\n"
          "  ~/Library/Application Support/zelk/vault.kdbx\n"
          "\n"
          "the vault is a normal KeePass file. to open it in KeePassXC, Strongbox or\n"
          "KeePassium, use the key above as the password, exactly as written (with the dashes).\n"
          "\n"
          "on a new Mac: install zelk, put vault.kdbx in that folder, and enter this key\n"
          "when zelk asks for it.\n"
          "\n"
          "saved "
        + Dates::format(Clock::now(), "yMMMMd") + ". keep it somewhere safe: your password manager, or printed.\n";
}

/// Some file systems ignore the permissions that a file is created with.
bool isPrivate(const QFile& file)
{
    // Asks the open file itself which mode it got. Any bit for group or others fails: 0600 passes,
    // 0644 doesn't. A failed `fstat` counts as not private.
    struct stat status = {};
    return fstat(file.handle(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

[[noreturn]] void fail(const QString& why)
{
    throw ZelkError("error", "couldn't save it: " + why);
}

}  // namespace

Task<std::optional<QString>> RecoveryKit::save(QString key)
{
    const std::optional<QString> path = co_await chooseSavePath({
        .title = "Save Recovery Key",
        .folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        .fileName = "zelk recovery key.txt",
        .type = "text/plain",
    });
    if (path)
        write(key, *path);
    co_return path;
}

void RecoveryKit::write(const QString& key, const QString& path)
{
    // In the target's own folder, because `rename` can't move a file across file systems.
    QTemporaryFile file(QFileInfo(path).absolutePath() + "/.zelk-XXXXXX");  // made with 0600
    if (!file.open())
        fail(file.errorString());
    // Must come before the write, so that the key never enters a file others can read.
    if (!isPrivate(file))
        fail("other users could read a file in that folder");
    const QByteArray bytes = contents(key).toUtf8();
    // `fsync` sees only what has left Qt's buffer, hence the flush here.
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(file.errorString());
    const QByteArray written = QFile::encodeName(file.fileName());
    // Synced before the rename, so that the final name doesn't come to stand for data not yet on
    // disk. The rename replaces an existing file in one step.
    if (fsync(file.handle()) != 0 || std::rename(written.constData(), QFile::encodeName(path).constData()) != 0)
        fail(qt_error_string());
    // Left until last: a throw before this point still lets the destructor delete the temporary
    // file.
    file.setAutoRemove(false);
}

}  // namespace zelk
