/*
 * Builds the row of one batch: a header that is always there, and details below it while the row
 * is open. The parts share a `RowState`, whose copy of the batch is refreshed from the list by id,
 * so they redraw without looking the batch up themselves. A click on the header goes to
 * `OpenRows`, which stores the choice by batch id and which all rows of a list share.
 * `entryActivityRows` makes the same rows, in their compact form, from the records of one entry.
 */
#include "features/activity/ActivityRow.h"

#include "core/Dates.h"
#include "core/Environment.h"
#include "engine/Engine.h"
#include "features/activity/ActivityDetails.h"
#include "kit/Kit.h"
#include "kit/controls/Button.h"
#include "kit/icons/AgentAvatar.h"
#include "kit/icons/AgentStyle.h"
#include "kit/icons/EntryIcon.h"

namespace zelk {
namespace {

constexpr Spring opening{.response = 0.22, .damping = 0.85};

struct RowState {
    // Starts empty, and `newest` needs an item, so `follow` has to fill it before anything is
    // drawn.
    Property<ActivityBatch> batch;
    Property<bool> hover;
    std::shared_ptr<OpenRows> openRows;
    bool onEntryPage = false;

    bool open() const { return openRows->contains(batch()); }
    // An open row stays lit after the pointer has left it, which keeps its background and its
    // chevron.
    bool lit() const { return hover() || open(); }

    /// The entry of the vault that the record names, if there still is one.
    std::optional<Entry> entry() const
    {
        const std::optional<QString>& name = batch().newest().entry;
        // On the entry page this is none even for a known name, so the details there offer no
        // button to open the entry.
        return name && !onEntryPage ? Engine::shared().entryNamed(*name) : std::nullopt;
    }
};

/// An agent names itself, and no name may be long enough to push what it did out of sight.
QString bounded(const QString& words)
{
    constexpr qsizetype longest = 120;
    if (words.size() <= longest)
        return words;
    // `words[longest]` is the first character to be cut off. If it is the second half of a
    // surrogate pair, the first half would be left alone at the end, so the cut moves one back: a
    // pair at 119 and 120 leaves 119 characters and the ellipsis.
    return words.first(words[longest].isLowSurrogate() ? longest - 1 : longest) + u'…';
}

TextRuns sentence(const ActivityBatch& batch)
{
    const Activity& record = batch.newest();
    TextRuns runs{{.text = bounded(record.agent), .ink = AgentStyle::ink(record.agent), .weight = QFont::DemiBold}};
    if (record.via)
        runs.append({.text = " via " + bounded(*record.via), .ink = Ink::secondary});
    if (record.unverified && record.op != u"bridge")
        runs.append({.text = " (unverified)", .ink = Ink::orange});
    runs.append({.text = u' ' + bounded(record.verb())});
    // A single record has no count; a batch of three ends in "×3".
    if (batch.items.size() > 1)
        runs.append(
            {.text = " ×" + QString::number(batch.items.size()), .ink = Ink::secondary, .weight = QFont::Medium});
    return runs;
}

View entryPart(const std::optional<Entry>& match, const QString& recordedName)
{
    // When the vault has no such entry any more, one made of the recorded name alone supplies the
    // icon and the text.
    const Entry entry = match.value_or(Entry{.name = recordedName});
    EntryLook look = EntryLook::of(entry);
    look.secret = false;
    // A name keeps its room before the detail does, but one of any length must not widen the page.
    return hstack({.spacing = 6}, EntryIcon(look, 15), text(entry.name).ink(Ink::secondary).lineLimit(1)).priority(1);
}

View secondLine(const std::shared_ptr<RowState>& row)
{
    // Read once, when the row is built: records join a batch only if their detail is the same and
    // their entry differs at most in case.
    const Activity record = row->batch().newest();
    const bool namesEntry = record.entry && !row->onEntryPage;
    // The detail, cut to two lines here, goes away when the row opens, because `ActivityDetails`
    // then shows it.
    return hstack({.spacing = 12, .align = Align::top},
        namesEntry
            ? switchOn([=] { return row->entry(); }, [=](const auto& match) { return entryPart(match, *record.entry); })
            : View(),
        when([=] { return !record.detail.isEmpty() && !row->open(); },
            [=] { return text(record.detail).ink(detailInk(record, Ink::tertiary)).lineLimit(2); }))
        .font(Font::callout);
}

View SealMark(bool sealed)
{
    if (!sealed) {
        return label("not sealed: zelk didn't write this, it allows nothing", "exclamationmark.triangle.fill")
            .font(Font::caption)
            .ink(Ink::red);
    }
    return label("sealed with your vault key", "checkmark.seal.fill")
        .font(Font::caption)
        .ink(Ink::secondary)
        .help("you ticked the box and confirmed with Touch ID; an agent can't make this record");
}

View timeAndChevron(const std::shared_ptr<RowState>& row)
{
    // In the feed a heading already gives the day, so the clock time is enough; on the entry page
    // records of many days stand together, so the time is relative.
    const auto time = [=] {
        const QDateTime& at = row->batch().newest().ts;
        return row->onEntryPage ? Dates::relative(at) : Dates::format(at, "jmm");
    };
    return hstack({.spacing = 6, .margins = {0, 2, 0, 0}}, text(time).font(Font::caption),
        turningSymbol(
            "chevron.down", [=] { return row->open() ? 180 : 0; }, opening)
            .font(Font{9}.semibold())
            .opacity([=] { return row->lit() ? 1. : 0.; }))
        .ink(Ink::tertiary)
        .hugWidth();
}

View header(const std::shared_ptr<RowState>& row, int avatarSize)
{
    // Read once, like the detail. A seal that is absent and one that is false both give the red
    // mark, but only on a "bypass_on" record.
    const Activity record = row->batch().newest();
    View view = hstack({.spacing = 12, .margins = {14, row->onEntryPage ? 9 : 11}, .align = Align::top},
        AgentAvatar(record.agent, avatarSize, record.refused()),
        hstack({.spacing = 32, .align = Align::top},
            vstack({.spacing = 3}, styledText([=] { return sentence(row->batch()); }), secondLine(row),
                record.op == u"bypass_on" ? SealMark(record.sealed == true) : View())
                .fillWidth(),
            timeAndChevron(row))
            .minHeight(avatarSize))
                    .onClick([=] { row->openRows->toggle(row->batch()); })
                    .onHover([=](bool inside) { row->hover = inside; });
    // Tells a screen reader what a click would do now, so it has to change whenever the row opens
    // or closes, also when that happens by other means than a click here.
    watch(view, [=, button = view.as<Button>()] {
        button->setAccessibleDescription(row->open() ? "hides the details" : "shows the details");
    });
    return view;
}

}  // namespace

bool OpenRows::contains(const ActivityBatch& batch) const
{
    const QStringList previewed =
        Environment::value("ZELK_PREVIEW_OPEN").value_or(QString()).split(u',', Qt::SkipEmptyParts);
    // A stored choice goes before the preview, and a stored false counts as much as a stored true:
    // it is what keeps a previewed row closed after a click.
    return m_toggled().value(batch.id(), previewed.contains(batch.newest().op));
}

void OpenRows::toggle(const ActivityBatch& batch)
{
    // Stores the opposite of what the row shows now, so the first click on a previewed row closes
    // it.
    m_toggled.update([&](auto& toggled) { toggled.insert(batch.id(), !contains(batch)); });
}

void OpenRows::keepOnly(const QSet<QUuid>& listed)
{
    // Forgetting the choices of unlisted batches also keeps the table from growing as batches come
    // and go.
    m_toggled.update([&](auto& toggled) { toggled.removeIf([&](auto row) { return !listed.contains(row.key()); }); });
}

View ActivityRow(
    const Value<QList<ActivityBatch>>& batches, QUuid id, const std::shared_ptr<OpenRows>& openRows, bool onEntryPage)
{
    const auto row = std::make_shared<RowState>();
    row->openRows = openRows;
    row->onEntryPage = onEntryPage;
    // The id is that of the oldest record, so the batch is still found after newer records have
    // joined. When it is gone, the last copy stays, and the parts still drawn have a record to
    // read.
    const auto follow = [=] {
        const QList<ActivityBatch> all = batches();
        if (const auto found = std::ranges::find(all, id, &ActivityBatch::id); found != all.end())
            row->batch = *found;
    };
    // Needed before `header`, which reads the newest record at once; the watch below takes over
    // from there.
    follow();
    // A list builds rows for the ids that it last heard of, and so may ask for a batch that has just gone; it drops
    // the row once it hears.
    if (row->batch().items.isEmpty())
        return View();

    const int avatarSize = onEntryPage ? 22 : 28;
    const View view = vstack({.spacing = 0}, header(row, avatarSize),
        when([=] { return row->open(); },
            [=] {
                // The 26 is the header's margin of 14 and its spacing of 12, so the details start
                // right below the sentence: at 28 + 26 = 54 in the feed, and at 22 + 26 = 48 on
                // the entry page.
                View details = ActivityDetails(row->batch, [=] { return row->entry(); });
                return fading(details.padding(avatarSize + 26, 0, 14, 13), {.spring = opening});
            })).background([=] { return row->lit() ? Palette::hover : Tint::clear; });
    watch(view, follow);
    return view;
}

View entryActivityRows(const Value<QList<Activity>>& records)
{
    // Held by the closures of the rows, so the choices last as long as this list does.
    const auto openRows = std::make_shared<OpenRows>();
    // The ids and the rows both go through this, so an id always comes from the same way of
    // cutting the records as the batch it is looked up in.
    const auto batches = [=] { return ActivityBatch::of(records()); };
    const auto ids = [=] {
        QList<QUuid> ids;
        for (const ActivityBatch& batch : batches())
            ids.append(batch.id());
        return ids;
    };
    return each(ids, [=](QUuid id) { return ActivityRow(batches, id, openRows, true); });
}

}  // namespace zelk
