/*
 * Shows the trash as a card of rows, or a placeholder when it is empty, with buttons to restore an
 * entry, purge it or empty the lot. The rows read the engine's list directly, so nothing is kept
 * here but the message of the last failed change, in one property that the whole page shares.
 * Purging and emptying ask first, restoring does not. Each change goes through `changeAndReload`,
 * whose refresh is what brings the list up to date.
 */
#include "features/vault/trash/TrashView.h"

#include "core/Dates.h"
#include "engine/Engine.h"
#include "features/vault/trash/VaultChange.h"
#include "kit/Kit.h"

namespace zelk {
namespace {

// Used here only to work out the day that a row announces. Nothing in this code removes an entry
// when the time is over.
constexpr std::chrono::seconds keptFor = std::chrono::days(30);
constexpr int rowHeight = 54;

/// Whole days of the local calendar, and never fewer than none.
qint64 wholeDaysUntil(const QDateTime& time)
{
    const QDateTime now = Clock::now().toLocalTime();
    const qint64 days = now.daysTo(time.toLocalTime());
    // `daysTo` counts midnights, so a day that is not yet full is taken off again. From Monday
    // 15:00 to Wednesday 10:00 it gives 2, but two days on is Wednesday 15:00, which is too late,
    // so the result is 1. A time that has passed gives 0.
    return std::max<qint64>(0, now.addDays(days) > time ? days - 1 : days);
}

const QList<Trashed>& trash()
{
    return Engine::shared().trash();
}

Task<> confirmPurge(Entry entry, Problem problem)
{
    const AlertAnswer answer = co_await showAlert({
        .message = "Delete " + entry.name + " for good?",
        .detail = "it leaves the vault now. zelk's backups still have it for a while (Settings → Vault).",
        .buttons = {{.title = "Delete", .destructive = true}, {.title = "Cancel"}},
    });
    if (answer.isFirst())
        co_await changeAndReload(Engine::shared().purge(entry.id), problem);
}

Task<> confirmEmpty(Problem problem)
{
    // Counted before the alert opens, so the number in its text stays as it was even if the trash
    // changes meanwhile.
    const qsizetype count = trash().size();
    const AlertAnswer answer = co_await showAlert({
        .message = "Empty the trash?",
        .detail = (count == 1 ? QString("1 entry leaves") : QString::number(count) + " entries leave")
            + " the vault now. zelk's backups still have them for a while (Settings → Vault).",
        .buttons = {{.title = "Empty Trash", .destructive = true}, {.title = "Cancel"}},
    });
    if (answer.isFirst())
        co_await changeAndReload(Engine::shared().emptyTrash(), problem);
}

View row(const Trashed& trashed, const Problem& problem)
{
    // A reference into the trash list, but the handlers below capture with `[=]`, which copies the
    // entry itself. They stay valid when a refresh replaces the list.
    const Entry& entry = trashed.entry;
    EntryLook look = EntryLook::of(entry);
    look.secret = false;
    return hstack({.spacing = 12, .margins = {14, 10, 8, 10}}, EntryIcon(look, 28),
        vstack({.spacing = 2}, text(entry.name), text(deletionLine(trashed)).font(Font::callout).ink(Ink::secondary))
            .lineLimit(1)
            .fillWidth(),
        hstack({.spacing = 6}, SoftButton("Restore").accessibleName("Restore " + entry.name).onClick([=] {
            changeAndReload(Engine::shared().restore(entry.id), problem);
        }),
            IconButton("xmark", "delete it for good now", [=] {
                confirmPurge(entry, problem);
            }).accessibleName("Delete " + entry.name + " for good now")));
}

View rows(const Problem& problem)
{
    // The list is keyed by ID and each line looks its entry up again, so a line can follow changes
    // to its entry without being tied to a position.
    const auto ids = [] {
        QStringList ids;
        for (const Trashed& trashed : trash())
            ids.append(trashed.entry.id);
        return ids;
    };
    const auto line = [=](const QString& id) {
        const auto current = [id] {
            const auto found = std::ranges::find_if(trash(), [&](const Trashed& each) { return each.entry.id == id; });
            // An entry can leave the trash while its line still exists. The line then shows no row
            // instead of reading past the end.
            return found == trash().end() ? std::nullopt : std::optional(*found);
        };
        // A divider stands above each line but the first. `value(0)` gives a default entry when
        // the trash is empty, where `first()` would not be allowed.
        return vstack({.spacing = 0}, when([id] { return trash().value(0).entry.id != id; }, cardDivider),
            whenSome(current, [=](const Trashed& trashed) { return row(trashed, problem); }));
    };
    return Block([] { return QString::number(trash().size()) + " deleted"; }, {}, lazyList(ids, line, rowHeight));
}

View nothingHere()
{
    return Placeholder("trash", "nothing here", "entries you delete wait here for a month.").hugHeight().padding(0, 40);
}

}  // namespace

QString deletionLine(const Trashed& trashed)
{
    if (!trashed.deleted)
        return "deleted";
    // 30 days are 2,592,000 seconds. An entry deleted 3 days and 5 hours ago has 26 whole days
    // left, so it "goes in 26 days"; one that is overdue goes "today".
    const qint64 days = wholeDaysUntil(trashed.deleted->addSecs(keptFor.count()));
    const QString goes = days == 0 ? "today" : days == 1 ? "tomorrow" : "in " + QString::number(days) + " days";
    return "deleted " + Dates::relative(*trashed.deleted) + ", goes " + goes;
}

View TrashView()
{
    const auto problem = std::make_shared<Problem::element_type>();
    const auto any = [] { return !trash().isEmpty(); };
    const View header = hstack({.spacing = 0, .align = Align::baseline},
        vstack({.spacing = 4}, text("Recently Deleted").font(Font{26}.bold()).lineLimit(1).shrinksTo(0.7),
            text("deleted entries stay here for 30 days, out of agents' reach, then go for good.").ink(Ink::secondary)),
        spacer(12), SoftButton("Empty Trash…").onClick([=] { confirmEmpty(problem); }).visible(any));
    const View failure = whenSome([=] { return (*problem)(); },
        [](const QString& message) { return text(message).font(Font::callout).ink(Ink::red); });
    return scrollView(vstack({.spacing = 22, .margins = {32, 22, 32, 36}}, header, failure,
        when(
            any, [=] { return rows(problem); }, nothingHere))
            .fillWidth()
            .maxWidth(680)
            .fillWidth(Align::center));
}

}  // namespace zelk
