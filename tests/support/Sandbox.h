// An empty home folder and an environment of the test's own, both put back afterwards.
#pragma once

#include <QMap>
#include <QTemporaryDir>

#include <optional>
#include <sys/resource.h>

namespace zelk {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    /// Sets an environment variable, or with none unsets it.
    void setEnv(const char* name, const std::optional<QString>& value);

    /// A path under the home folder.
    QString path(const QString& relative = {}) const { return m_home.filePath(relative); }
    /// Writes a file under the home folder, with the folders above it, and gives its path.
    QString write(const QString& relative, const QByteArray& contents) const;

private:
    QTemporaryDir m_home;
    QMap<QByteArray, std::optional<QString>> m_original;
};

/// Lets the programs that the test starts write core files, as a machine set up for debugging does, until it ends.
class CoreFilesAllowed {
public:
    CoreFilesAllowed();
    ~CoreFilesAllowed();
    Q_DISABLE_COPY_MOVE(CoreFilesAllowed)

private:
    rlimit m_before{};
};

/// Empty when the file cannot be read.
QByteArray contentsOf(const QString& path);

}  // namespace zelk
