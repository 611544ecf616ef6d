/*
 * Lays out the activity page: a heading with a pill for the newest live record, the status tiles,
 * and below them either a notice or the filter bar with a block for each day. One `ActivityFeed`
 * is shared by the filter bar and the days, so both work on the same filter. The days in turn
 * share one `OpenRows`, from which rows that the feed no longer lists are removed. While the page
 * is shown, it also sets the engine's unseen count back to zero.
 */
#include "features/activity/ActivityView.h"

#include "engine/Engine.h"
#include "features/activity/ActivityRow.h"
#include "features/activity/FilterBar.h"
#include "features/activity/StatusTiles.h"
#include "kit/Kit.h"
#include "kit/icons/AgentStyle.h"

namespace zelk {
namespace {

using Feed = std::shared_ptr<ActivityFeed>;

// Asks for the unfiltered records, so a filter that matches nothing leaves the filter bar in
// place, with `nothingMatches` below it.
bool anyActivity()
{
    return !Engine::shared().activity().isEmpty();
}

std::optional<Activity> newestLive()
{
    const QList<Activity> live = Engine::shared().live().values();
    // `std::ranges::max` must not be given an empty range, so that case is dealt with first.
    return live.isEmpty() ? std::nullopt : std::optional(std::ranges::max(live, {}, &Activity::ts));
}

View NowPill(const Activity& record)
{
    const Color color = AgentStyle::color(record.agent);
    return hstack({.spacing = 8, .margins = {12, 6}}, LiveDot(color),
        styledText({{.text = record.agent, .weight = QFont::DemiBold}, {u' ' + record.verb()}}),
        record.entry ? text(*record.entry).ink(Ink::secondary) : View(), text("now").ink(Ink::secondary).hugWidth())
        .font(Font::callout)
        .lineLimit(1)
        .background(color.opacity(0.14), capsule);
}

View header()
{
    // The outer condition is only whether there is a live record, so going from one to the next
    // changes the pill inside the fade and doesn't fade it out and in.
    const View nowPill = when([] { return newestLive().has_value(); },
        [] { return fading(whenSome(newestLive, NowPill), {.scale = 0.96, .spring = {0.5, 0.85}}); });
    return vstack({.spacing = 4}, hstack(text("Activity").font(Font{26}.bold()).hugWidth(), spacer(12), nowPill),
        text("everything your agents do with zelk.").ink(Ink::secondary));
}

View nothingYet()
{
    return vstack({.spacing = 8, .margins = {0, 40}, .align = Align::center},
        symbol("waveform.path.ecg").font(Font{24}).ink(Ink::tertiary),
        text("nothing yet").font(Font::headline).ink(Ink::secondary),
        text("when an agent logs in, gets a 2FA code or asks you to save a login, it shows up here.")
            .font(Font::callout)
            .ink(Ink::tertiary)
            .textAlign(Align::center)
            .maxWidth(320))
        .fillWidth(Align::center);
}

View nothingMatches(const Feed& feed)
{
    // Assigning a new filter clears the agent, the entry, the outcome and the text together.
    return vstack({.spacing = 8, .margins = {0, 32}, .align = Align::center},
        text("nothing matches").font(Font::headline).ink(Ink::secondary),
        SoftButton("Show Everything").onClick([=] { feed->filter = ActivityFilter(); }))
        .fillWidth(Align::center);
}

View dayBlock(const Feed& feed, const std::shared_ptr<OpenRows>& openRows, QDate day)
{
    const auto batches = [=] { return feed->batches(day); };
    // The list is keyed by strings, so the ids are written out here and read back in `row`.
    const auto keys = [=] {
        QStringList keys;
        for (const ActivityBatch& batch : batches())
            keys.append(batch.id().toString());
        return keys;
    };
    const auto row = [=](const QString& key) {
        const QUuid id(key);
        // Every row but the first has a divider above it. This is asked anew as batches change,
        // because a new one on top makes the former first row need its divider. The test for an
        // empty day comes before `first()`, as the day may have lost its last batch while the row
        // is still there.
        return vstack({.spacing = 0},
            when([=] { return !batches().isEmpty() && batches().first().id() != id; }, cardDivider),
            ActivityRow(batches, id, openRows, false));
    };
    // Read with the batches, so that "Today" is renamed by the first record after midnight.
    const auto title = [=] { return batches(), ActivityFeed::title(day); };
    return Block(title, {}, lazyList(keys, row, 58));
}

View days(const Feed& feed)
{
    const auto openRows = std::make_shared<OpenRows>();
    const View view = vstack({.spacing = 22},
        each([=] { return feed->days(); }, [=](QDate day) { return dayBlock(feed, openRows, day); }),
        when([=] { return feed->days().isEmpty(); }, [=] { return nothingMatches(feed); }));
    // Runs again when the records or the filter change, so a row that was open when the filter hid
    // it is closed when the filter lets it back in.
    watch(view, [=] {
        QSet<QUuid> listed;
        for (const QDate day : feed->days()) {
            for (const ActivityBatch& batch : feed->batches(day))
                listed.insert(batch.id());
        }
        openRows->keepOnly(listed);
    });
    return view;
}

}  // namespace

View ActivityView(const Action& showImport)
{
    const auto feed = std::make_shared<ActivityFeed>();
    const auto shown = std::make_shared<Property<bool>>();
    // The column fills a narrow page, stops growing at 680 and is then centred.
    const View column = vstack({.spacing = 26, .margins = {32, 22, 32, 36}}, header(), statusTiles(showImport),
        when(
            anyActivity, [=] { return group(FilterBar(feed), days(feed)); }, nothingYet))
                            .fillWidth()
                            .maxWidth(680)
                            .fillWidth(Align::center);
    const View page = scrollView(column).onShow([=] { *shown = true; }).onHide([=] { *shown = false; });
    // Reads both the flag and the count, so it acts when the page is opened and also when a record
    // arrives while it is open. It writes only when the count isn't zero, so its own write doesn't
    // lead to another.
    watch(page, [=] {
        if ((*shown)() && Engine::shared().unseen() != 0)
            Engine::shared().unseen = 0;
    });
    return page;
}

}  // namespace zelk
