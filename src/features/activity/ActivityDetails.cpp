/*
 * Turns a batch into pairs of label and value and lays them out below the detail and the command.
 * `factsOf` takes the count and the times from the whole batch and the rest from its newest
 * record, and `factGrid` draws the result. The detail and the command are read once, when the view
 * is built, while the facts are worked out again as the batch grows.
 */
#include "features/activity/ActivityDetails.h"

#include "core/Dates.h"
#include "kit/Kit.h"
#include "shell/UIState.h"
#include "system/Setup.h"

#include <QFontMetricsF>

namespace zelk {
namespace {

constexpr qsizetype mostTimes = 40;

QString times(const ActivityBatch& batch)
{
    // The items run from newest to oldest, so when the two ends fall on one local day, so does
    // everything between them, and the date can be left out.
    const bool oneDay = batch.newest().ts.toLocalTime().date() == batch.items.last().ts.toLocalTime().date();
    QStringList shown;
    for (const Activity& record : batch.items.mid(0, mostTimes))
        shown.append(Dates::format(record.ts, oneDay ? "jmm" : "MMMdjmm"));
    // With 43 records, 40 times are followed by "and 3 more".
    if (batch.items.size() > mostTimes)
        shown.append("and " + QString::number(batch.items.size() - mostTimes) + " more");
    return shown.join(", ");
}

QString agent(const Activity& record)
{
    return record.agent + (record.via ? " via " + *record.via : QString())
        + (record.unverified ? ", not verified: Auto and bypass didn't apply" : ", verified by its signature");
}

QString result(const Activity& record)
{
    // Asked first, so that a record still waiting is called neither refused nor gone through,
    // whatever its `ok` holds.
    if (record.pending)
        return "waiting for your answer";
    return record.ok ? "went through" : "refused";
}

View factGrid(const QList<Fact>& facts)
{
    // Each row is laid out by itself, so the values line up only because every label gets the
    // width of the widest. That is rounded up with one to spare: 41.3 gives 43.
    double labelWidth = 0;
    for (const Fact& fact : facts)
        labelWidth = std::max(labelWidth, QFontMetricsF(Font::callout).horizontalAdvance(fact.label));

    Views rows;
    for (const Fact& fact : facts) {
        rows.append(hstack({.spacing = 14, .align = Align::baseline},
            text(fact.label).ink(Ink::tertiary).width(qCeil(labelWidth) + 1),
            text(fact.value).ink(Ink::secondary).selectable()));
    }
    return vstack({.spacing = 5}, rows);
}

View CommandBox(const QString& command)
{
    // Shared, because the symbol, the click and the timer all use it after this function has
    // returned.
    const auto copied = std::make_shared<Property<bool>>();
    const auto copy = [=] {
        Setup::copy(command);
        *copied = true;
        // The timer holds its own share of the flag, so the flag is still there if the view goes
        // first.
        Clock::after(Clock::lifetime(), 1500ms, [=] { *copied = false; });
    };
    return hstack({.spacing = 8, .margins = {10, 8}, .align = Align::top},
        text(command).font(Font::callout.mono()).selectable().padding(0, 3).fillWidth(),
        symbol([=] { return QString((*copied)() ? "checkmark" : "doc.on.doc"); })
            .font(Font{11}.medium())
            .ink(Ink::secondary)
            .size(22)
            .onClick(copy)
            .help("copy the command"))
        .background(Palette::field, 8);
}

View openButton(const Entry& entry)
{
    // The click comes later, when the referenced entry may be gone, so the handler keeps a copy of
    // the id.
    return SoftButton("Open " + entry.name)
        .onClick([id = entry.id] { UIState::shared().go({Route::entry, id}); })
        .padding(0, 2, 0, 0);
}

}  // namespace

QList<Fact> factsOf(const ActivityBatch& batch)
{
    const Activity& record = batch.newest();
    const bool several = batch.items.size() > 1;
    QList<Fact> facts;
    if (record.why)
        facts.append({"reason", "“" + *record.why + "”"});
    // A single record gets "when"; a batch of three gets "last" and then a row labelled "3 times".
    facts.append({several ? "last" : "when", Dates::format(record.ts, "EEEdMMMyjmmss")});
    if (several)
        facts.append({QString::number(batch.items.size()) + " times", times(batch)});
    if (record.op != u"bridge" && !record.byUser())
        facts.append({"agent", agent(record)});
    if (record.folder)
        facts.append({"folder", *record.folder});
    facts.append({"result", result(record)});
    return facts;
}

Color detailInk(const Activity& record, Color usual)
{
    return record.refused() ? Ink::red : usual;
}

View ActivityDetails(const Value<ActivityBatch>& batch, const Value<std::optional<Entry>>& entry)
{
    const Activity record = batch().newest();  // those that join it say the same
    const std::optional<QString> command = record.fullCommand();
    return vstack({.spacing = 10},
        record.detail.isEmpty()
            ? View()
            : text(record.detailBesideCommand()).ink(detailInk(record, Ink::secondary)).selectable(),
        command ? CommandBox(*command) : View(), switchOn([=] { return factsOf(batch()); }, factGrid),
        whenSome(entry, openButton))
        .font(Font::callout);
}

}  // namespace zelk
