// What ends the page: during an edit the way to delete and the last error, otherwise the entry's history.
#include "core/Dates.h"
#include "core/Strings.h"
#include "engine/Engine.h"
#include "features/activity/ActivityRow.h"
#include "features/entry/EntryActions.h"
#include "features/entry/sections/Rows.h"
#include "kit/layout/Events.h"
#include "shell/UIState.h"

#include <QTimer>

namespace zelk::Sections {
namespace {

// Matches by name and not by id, ignoring case: "Mail" and "mail" share their records, and after a
// rename the old name's records no longer count. The first five matches are taken in the engine's
// own order.
QList<Activity> recentRecords(const QString& name)
{
    constexpr int most = 5;
    QList<Activity> records;
    for (const Activity& record : Engine::shared().activity()) {
        if (records.size() < most && record.entry && equalIgnoringCase(*record.entry, name))
            records.append(record);
    }
    return records;
}

View recent(const Value<QList<Activity>>& records)
{
    const View seeAll = PlainButton("See all").font(Font::caption).ink(Ink::secondary).onClick([] {
        UIState::shared().go(Route::activity);
    });
    return Block("Recent activity", seeAll, entryActivityRows(records));
}

View editedLine(const QDateTime& modified)
{
    return text("edited " + Dates::relative(modified)).font(Font::caption).ink(Ink::tertiary).padding(4, 0, 0, 0);
}

View deleteButton(const Detail& detail)
{
    return PlainButton([=] { return "Delete " + detail->subject->entry().name + "…"; }).onClick([=] {
        EntryActions::confirmDelete(detail->subject->entry());
    });
}

View errorLine(const QString& error)
{
    // The text is there for the eye, and the overlay passes the same error to `notice`.
    View line = text(error).textAlign(Align::trailing).overlay(notice(error));
    // Save is at the top of a page that may be longer than the window.
    onEvent(line, [line](const QEvent& event) {
        // The line has its place only after the layout, so the scroll waits for a resize and then
        // for one more turn of the event loop. The widget is the timer's context, which drops the
        // call if the line is gone by then.
        if (event.type() == QEvent::Resize)
            QTimer::singleShot(0, line.widget(), [line] { scrollTo(line); });
        return false;
    });
    return line;
}

}  // namespace

View editFooter(const Detail& detail, const Edit& edit)
{
    // A new entry has nothing to delete. The empty view keeps its slot, and the spacer holds the
    // error at the trailing edge.
    return hstack({.margins = {4, 0}, .align = Align::baseline},
        detail->subject->isNew() ? View() : deleteButton(detail), spacer(),
        whenSome([=] { return edit->error(); }, errorLine))
        .font(Font::callout)
        .ink(Ink::red);
}

View history(const Detail& detail)
{
    // Given as a function to both the condition and the rows, so they follow new activity and a
    // changed name.
    const auto records = [=] { return recentRecords(detail->subject->entry().name); };
    return group(when([=] { return !records().isEmpty(); }, [=] { return recent(records); }),
        whenSome([=] { return detail->subject->entry().modified; }, editedLine));
}

}  // namespace zelk::Sections
