// Recently Deleted, which is the KeePass recycle bin.
#include "core/Clock.h"
#include "core/Dates.h"
#include "service/daemon/Operations.h"
#include "service/vault/Summary.h"

namespace zelk::service {
namespace {

using kdbx::Database;
using Recycled = Database::Recycled;

// In days, counted back from the current time by expired.
constexpr int daysInTrash = 30;

// Searches the recycled records only, so an entry that was restored meanwhile is not found.
Recycled recycledWithId(const Database& database, const QString& id)
{
    for (const Recycled& recycled : database.recycled()) {
        if (recycled.record.id() == id)
            return recycled;
    }
    throw notFound("that entry isn't in the trash any more");
}

std::vector<Recycled> expired(const Database& database)
{
    std::vector<Recycled> recycled = database.recycled();
    const QDateTime limit = Clock::now().addDays(-daysInTrash);
    // At noon on 31 March the limit is noon on 1 March. What was deleted at that moment or earlier
    // expires, and a second later stays. An entry without a deletion time is kept, since its age
    // is unknown.
    std::erase_if(recycled, [&](const Recycled& item) { return !item.deleted || *item.deleted > limit; });
    return recycled;
}

void erase(const std::vector<Recycled>& doomed, Database& database, Vault::Save& save)
{
    std::vector<kdbx::Record> records;
    for (const Recycled& item : doomed) {
        records.push_back(item.record);
        // The user is told that the backups still have it, so one must be younger than its deletion.
        save.backupAfter = std::max(save.backupAfter, item.deleted.value_or(Clock::now()));
    }
    // An empty list erases and saves nothing, so emptying an empty trash just succeeds.
    save.needed = !records.empty();
    if (save.needed)
        database.erase(records);
}

/// The last to be deleted comes first.
QJsonValue trash(Context& context, const Arguments&)
{
    // A missing time sorts before any date, so the reversed walk below puts those entries last.
    std::multimap<std::optional<QDateTime>, kdbx::Record> byTime;
    for (const auto& [record, deleted] : context.vault.database().recycled())
        byTime.emplace(deleted, record);

    QJsonArray list;
    for (const auto& [deleted, record] : byTime | std::views::reverse) {
        QJsonObject summary = summaryOf(Entry(record));
        if (deleted)
            summary.insert("deleted", Dates::iso(*deleted));
        list.append(summary);
    }
    return list;
}

QJsonValue moveToTrash(Context& context, const Arguments& args)
{
    context.vault.change([&](Database& database, Vault::Save&) {
        database.recycle(entryWithId(database, args.requiredText("id")).record());
    });
    return {};
}

QJsonValue restore(Context& context, const Arguments& args)
{
    context.vault.change([&](Database& database, Vault::Save&) {
        database.restore(recycledWithId(database, args.requiredText("id")).record);
    });
    return {};
}

// Goes through erase with a list of one, so a single entry follows the same backup rule as the
// whole trash.
QJsonValue purge(Context& context, const Arguments& args)
{
    context.vault.change([&](Database& database, Vault::Save& save) {
        erase({recycledWithId(database, args.requiredText("id"))}, database, save);
    });
    return {};
}

QJsonValue emptyTrash(Context& context, const Arguments&)
{
    context.vault.change([](Database& database, Vault::Save& save) { erase(database.recycled(), database, save); });
    return {};
}

constexpr Operation operations[] = {
    {"trash", trash},
    {"delete", moveToTrash},
    {"restore", restore},
    {"purge", purge},
    {"empty_trash", emptyTrash},
};

}  // namespace

std::span<const Operation> trashOperations()
{
    return operations;
}

void purgeExpiredTrash(Vault& vault)
{
    try {
        // The first look avoids starting a change when nothing has expired. The list is made again
        // inside, because it must come from the database that the change works on.
        if (vault.isUnlocked() && !expired(vault.database()).empty())
            vault.change([](Database& database, Vault::Save& save) { erase(expired(database), database, save); });
    } catch (const ZelkError& error) {
        qWarning("zelk: couldn't clear old entries from the trash: %s", qUtf8Printable(error.message));
    }
}

}  // namespace zelk::service
