#include "core/Environment.h"

#include <QDir>
#include <QFileInfo>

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

bool makeSupportDir()
{
    const QFileInfo folder(supportDir());
    QDir().mkpath(folder.absolutePath());
    return QDir().mkdir(folder.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || folder.isDir();
}

}  // namespace zelk::Environment
