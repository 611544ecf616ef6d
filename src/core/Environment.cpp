/*
 * Reads environment variables, derives the support folder from one of them, and prepares that
 * folder on disk for its owner alone.
 */
#include "core/Environment.h"

#include "core/ZelkError.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace zelk::Environment {

std::optional<QString> value(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name)) : std::nullopt;
}

std::optional<QString> devHome()
{
    return value("ZELK_HOME");
}

QString supportDir()
{
    return QDir(devHome().value_or(QDir::home().filePath("Library/Application Support/zelk"))).absolutePath();
}

void makeSupportDir()
{
    const QString path = supportDir();
    const QByteArray name = QFile::encodeName(path);
    // Only the parents are made here, with default permissions. The folder itself comes from
    // `mkdir` with its final mode, so it is at no moment open to others.
    QDir().mkpath(QFileInfo(path).absolutePath());
    mkdir(name, S_IRWXU);
    struct stat status{};
    // Decides for `mkdir` as well, whose result goes unchecked because the folder may already
    // exist.
    if (stat(name, &status) < 0 || !S_ISDIR(status.st_mode))
        throw ZelkError("io", "couldn't make zelk's folder " + path);
    // The vault, the log and the icons are for nobody else to read, or to swap for their own.
    if (status.st_uid != geteuid())
        throw ZelkError("io", "zelk's folder " + path + " belongs to another user. move it away, or make it yours");
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && chmod(name, S_IRWXU) < 0)
        throw ZelkError("io", "couldn't keep others out of zelk's folder " + path);
}

}  // namespace zelk::Environment
