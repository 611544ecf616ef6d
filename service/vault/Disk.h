// Files that are replaced whole or not at all, whenever the process or the machine stops.
#pragma once

#include <QString>

#include <sys/types.h>

#include <optional>

namespace zelk::service {

/// None when there is no such file. Any other failure throws "io".
std::optional<QByteArray> readFile(const QString& path);

/// Tells one version of a file from another, without reading it: a program that saves either replaces the file or
/// writes into it, which changes its time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;  // in nanoseconds

    bool operator==(const FileIdentity&) const = default;
};

/// None when there is no such file, or it cannot be looked at.
std::optional<FileIdentity> identityOf(const QString& path);

/// The contents of a file, and which version of it they are.
struct FileVersion {
    QByteArray contents;
    FileIdentity identity;
};

/// As `readFile`, from one and the same file however quickly another program replaces it.
std::optional<FileVersion> readVersion(const QString& path);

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
/// A file has one staged file at a time, so that a killed service leaves no pile behind: hold the `FolderLock`.
class StagedFile {
public:
    /// The vault's own name. What a killed service left under it may be another application's save.
    static constexpr const char* vaultName = ".zelk-staged";

    StagedFile(const QString& path, const QByteArray& contents, const QString& stagedName = vaultName);
    ~StagedFile();
    Q_DISABLE_COPY_MOVE(StagedFile)

    /// What the file will be once the staged one has taken its place.
    FileIdentity identity() const;
    void replace();
    /// Takes the file's place in one step with it. Should what it replaced not be the version `expected`, since another
    /// program saved just now, gives what that program saved, rather than let it go.
    std::optional<QByteArray> exchange(const std::optional<FileIdentity>& expected);
    /// Fails when the file exists.
    void create();

    /// What a service that stopped before dropping it left staged beside the file, under that name.
    static std::optional<QByteArray> leftBehind(const QString& path, const QString& name = vaultName);
    /// Drops what `leftBehind` gave.
    static void dropLeftBehind(const QString& path, const QString& name = vaultName);

private:
    void syncFolder() const;

    QString m_path;
    QString m_staged;
};

}  // namespace zelk::service
