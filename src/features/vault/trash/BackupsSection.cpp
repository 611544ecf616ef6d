/*
 * Lists the first backups that the engine reports, each with a button that asks before it goes
 * back to that vault. The list and the message of a failed restore live in two shared properties,
 * which the view parts read and the coroutines write. Showing the section loads the list; a
 * confirmed restore changes the vault, refreshes the engine and then loads the list again.
 */
#include "features/vault/trash/BackupsSection.h"

#include "core/Dates.h"
#include "core/Environment.h"
#include "core/Strings.h"
#include "engine/Engine.h"
#include "features/vault/trash/VaultChange.h"
#include "kit/Kit.h"
#include "platform/Platform.h"

#include <QLocale>

namespace zelk {
namespace {

using Backups = std::shared_ptr<Property<QList<Backup>>>;

constexpr qsizetype mostListed = 8;

QString madeAt(const Backup& backup)
{
    return Dates::format(backup.at, "yMMMdjmm");
}

/// As a file manager says it: in powers of ten, and more exactly the larger the unit.
QString fileSize(qint64 bytes)
{
    constexpr std::array units{"KB", "MB", "GB"};
    if (bytes < 1000)
        return counted(bytes, "byte");
    size_t unit = 0;
    double amount = double(bytes) / 1000;
    // The limit is 999.5 and not 1000, because KB are shown without decimals: 999,600 bytes would
    // round to 1000 KB, but go on to 0.9996 and come out as 1 MB. The last unit takes whatever is
    // left.
    for (; amount >= 999.5 && unit + 1 < units.size(); ++unit)
        amount /= 1000;
    // The unit's index is also the number of decimals: 1,234,567 bytes become 1.234567 with index
    // 1, so 1.2 MB. Going through text and back drops trailing zeros, so 2.0 is shown as 2.
    const double rounded = QString::number(amount, 'f', int(unit)).toDouble();
    return QLocale().toString(rounded) + u' ' + units[unit];
}

// The pointer is taken by value, so the property stays alive in the coroutine while the reply is
// awaited.
Task<> load(Backups backups)
{
    *backups = co_await Engine::shared().backups();
}

Task<> confirmRestore(Backup backup, Backups backups, Problem problem)
{
    const AlertAnswer answer = co_await showAlert({
        .message = "Go back to the vault from " + madeAt(backup) + "?",
        .detail = "everything changed since then is undone. the vault as it is now is kept as a backup first, so you "
                  "can come back to it.",
        .buttons = {{"Restore"}, {"Cancel"}},
    });
    if (!answer.isFirst())
        co_return;
    // An engine error ends up in `problem` and does not throw here, so the list is loaded again
    // after a failed restore too.
    co_await changeAndReload(Engine::shared().restoreBackup(backup.name), problem);
    co_await load(backups);
}

}  // namespace

View BackupsSection()
{
    const auto backups = std::make_shared<Backups::element_type>();
    const auto problem = std::make_shared<Problem::element_type>();
    const auto count = [=] { return (*backups)().size(); };

    const auto row = [=](const Backup& backup) {
        const QString about =
            backup.name.contains(u"before-restore") ? "the vault before a restore" : fileSize(backup.size);
        return formRow(madeAt(backup), about,
            SoftButton("Restore…")
                .accessibleDescription("the backup of " + madeAt(backup) + ", " + about)  // one of several alike
                .onClick([=] { confirmRestore(backup, backups, problem); }));
    };
    const auto showAll = [=] {
        return SoftButton([=] { return "Show All " + QString::number(count()) + " in Finder"; }).onClick([] {
            Platform::shared().workspace().reveal(Environment::supportDir() + "/backups");
        });
    };
    const auto noneYet = [] {
        return text("none yet: zelk makes the first one the next time something changes.").ink(Ink::secondary);
    };
    const View footer = text("zelk copies the vault before it changes it: every hour for the last 2 days, then one a "
                             "day for 2 months. they open with the same recovery key.");

    return formSection({.header = "Backups", .footer = footer},
        each([=] { return (*backups)().mid(0, mostListed); }, row), when([=] { return count() > mostListed; }, showAll),
        when([=] { return count() == 0; }, noneYet),
        whenSome([=] { return (*problem)(); }, [](const QString& message) { return text(message).ink(Ink::red); }))
        .onShow([=] { load(backups); });
}

}  // namespace zelk
