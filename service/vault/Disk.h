// Files that are replaced whole or not at all, whenever the process or the machine stops.
#pragma once

#include <QString>

#include <optional>

namespace zelk::service {

/// None when there is no such file. Any other failure throws "io".
std::optional<QByteArray> readFile(const QString& path);

/// Makes the folder, for its owner alone, unless it is there.
void makeFolder(const QString& path);

/// Keeps every other service out of a folder for as long as it lives, after waiting for its turn.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    Q_DISABLE_COPY_MOVE(FolderLock)

private:
    int m_descriptor;
};

/// The next contents of a file, safely on disk beside it with mode 0600, until they take its place or are dropped.
/// A folder has one staged file at a time, so that a killed service leaves no pile behind: hold the `FolderLock`.
class StagedFile {
public:
    StagedFile(const QString& path, const QByteArray& contents);
    ~StagedFile();
    Q_DISABLE_COPY_MOVE(StagedFile)

    void replace();
    /// Fails when the file exists.
    void create();

private:
    void syncFolder() const;

    QString m_path;
    QString m_staged;
};

}  // namespace zelk::service
