/*
 * Keeps earlier copies of the vault without an index: a copy's time, number and occasion lie in
 * its file name, which `nameOf` writes and `backupOf` reads back, so the two must change together.
 * `list` reads the folder anew on each call, and the other methods build on it. `add` writes the
 * new copy before it thins out, so a failed write costs no older one. It takes no `FolderLock`
 * itself, though `StagedFile` asks for one to be held.
 */
#include "service/vault/Backups.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "service/Errors.h"
#include "service/vault/Disk.h"

#include <QRegularExpression>

namespace zelk::service {
namespace {

using Backup = Backups::Backup;
using enum Backups::Occasion;

// Another application that saves all the time makes a merge and its backup with each save.
constexpr int keptInAnHour = 3;

/// "vault-2026-03-01T09-30-00Z.kdbx", "vault-2026-03-01T09-30-00Z-2-before-restore.kdbx", "…-before-merge.kdbx".
QString nameOf(const QDateTime& time, int number, Backups::Occasion occasion)
{
    return "vault-" + Dates::iso(time).replace(u':', u'-') + (number > 1 ? u'-' + QString::number(number) : QString())
        + (occasion == restore      ? "-before-restore"
                : occasion == merge ? "-before-merge"
                                    : "")
        + ".kdbx";
}

std::optional<Backup> backupOf(const QFileInfo& file)
{
    static const QRegularExpression pattern(
        R"(\Avault-(.{10}T\d\d)-(\d\d)-(\d\dZ)(?:-(\d{1,6}))?(?:-before-(restore|merge))?\.kdbx\z)");
    const QRegularExpressionMatch match = pattern.match(file.fileName());
    // Joining the three pieces with colons undoes what `nameOf` did to the time. The pattern takes
    // any ten characters for the date, so it is this parse that judges them.
    const std::optional<QDateTime> time = Dates::parse(match.capturedTexts().mid(1, 3).join(u':'));
    if (!time)
        return std::nullopt;
    const Backups::Occasion occasion = match.captured(5) == u"restore" ? restore
        : match.captured(5) == u"merge"                                ? merge
                                                                       : change;
    // A name without a number gives 0 here, which becomes 1. Six digits at most keep the number
    // well within an int.
    return Backup{file.fileName(), *time, file.size(), occasion, std::max(1, match.captured(4).toInt())};
}

}  // namespace

QList<Backup> Backups::list() const
{
    QList<Backup> backups;
    for (const QFileInfo& file : QDir(m_folder.path()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted)) {
        if (std::optional<Backup> backup = backupOf(file))
            backups.append(std::move(*backup));
    }
    // Within one second the higher number is the newer copy. `thinOut` relies on this order.
    std::ranges::sort(backups, std::greater(), [](const Backup& backup) { return std::tie(backup.at, backup.number); });
    return backups;
}

QByteArray Backups::read(const QString& name) const
{
    // Only a name that the list holds is joined to the folder's path. A copy that vanishes after
    // the listing also ends as "not found".
    if (std::ranges::count(list(), name, &Backup::name) > 0) {
        if (std::optional<QByteArray> contents = readFile(m_folder.filePath(name)))
            return *contents;
    }
    throw notFound("there's no such backup");
}

bool Backups::madeAfter(const QDateTime& time) const
{
    // One from the future, left by a clock that was wrong, must not hold off all others until then.
    const QDateTime now = Clock::now();
    return std::ranges::any_of(list(),
        [&](const Backup& backup) { return backup.occasion == change && backup.at > time && backup.at <= now; });
}

void Backups::add(const QByteArray& vault, Occasion occasion)
{
    const QDateTime now = Clock::now();
    int number = 1;
    // Copies of one second share their numbers whatever their occasion: the second one gets "-2",
    // the third "-3". A folder that isn't there yet lists as empty.
    for (const Backup& backup : list()) {
        if (backup.at.toSecsSinceEpoch() == now.toSecsSinceEpoch())
            number = std::max(number, backup.number + 1);
    }
    makeFolder(m_folder.path());
    StagedFile(m_folder.filePath(nameOf(now, number, occasion)), vault).create();
    thinOut();
}

void Backups::thinOut()
{
    const QDateTime now = Clock::now();
    QSet<QDate> coveredDays;
    QHash<qint64, int> inHour;
    // Going from the newest down, the first copy met in a day or an hour is the one to keep.
    for (const Backup& backup : list()) {
        // The way back from a restore is kept for the full time.
        const bool daily = backup.occasion != restore && backup.at < now.addDays(-2);
        // Every copy counts towards its hour, but only merges are removed for it. Of merges at
        // 09:10, 09:20, 09:30 and 09:40, the one at 09:10 goes; a change at 09:50 would cost the
        // one at 09:20 too.
        const bool crowded = ++inHour[backup.at.toSecsSinceEpoch() / 3600] > keptInAnHour;
        // After two months even a copy made before a restore goes.
        if (backup.at < now.addMonths(-2) || (daily && coveredDays.contains(backup.at.date()))
            || (!daily && crowded && backup.occasion == merge))
            m_folder.remove(backup.name);
        else if (daily)
            coveredDays.insert(backup.at.date());
    }
}

}  // namespace zelk::service
