/*
 * Builds the panel's rows, most of them on one clickable wrapper that gives them the same insets
 * and hover background. Callers pass in what a click does, so the rows know nothing of windows or
 * routes. Texts that depend on the vault, such as the bypass count and an entry's present name,
 * are asked of Glance through functions. The bypass section alone has state of its own: whether it
 * is unfolded.
 */
#include "features/menubar/PanelRows.h"

#include "features/menubar/Glance.h"
#include "kit/Kit.h"
#include "kit/controls/Button.h"

namespace zelk::menubar {
namespace {

/// What every row that can be clicked is wrapped in.
View HoverRow(View content, Action action)
{
    // The order matters: the inner padding comes before the background and the click, so it
    // belongs to the highlighted, clickable area, while the last padding stays outside it and
    // keeps the highlight off the panel's edges.
    return content.padding(8, 5)
        .fillWidth()
        .hoverBackground(Ink::primary.opacity(0.08), 6)
        .onClick(std::move(action))
        .padding(6, 0);
}

View agentAndVerb(const Activity& activity)
{
    return styledText({{.text = activity.agent, .weight = QFont::DemiBold}, {' ' + activity.verb()}}).lineLimit(1);
}

/// `name` gives the letter that stands in for a missing icon.
View iconOf(const Entry& entry, const QString& name, int size)
{
    // The look is taken from the entry, then its name is replaced, so an empty entry can still
    // show the letter of a name that was recorded. The secret flag is cleared whatever the entry
    // says.
    EntryLook look = EntryLook::of(entry);
    look.name = name;
    look.secret = false;
    return EntryIcon(look, size);
}

View BypassRow(const Entry& entry, Action action)
{
    return HoverRow(hstack({.spacing = 10}, iconOf(entry, entry.name, 20), text(entry.name).lineLimit(1), spacer(8),
                        text(Glance::until(entry)).font(Font::caption).ink(Ink::orange).hugWidth()),
        std::move(action));
}

// Shares the flag with the section that made it: a click here flips it, and the chevron, the
// spoken value and the section's rows read it. The chevron turns from 0 to 90 degrees when
// unfolded.
View bypassHeader(const std::shared_ptr<Property<bool>>& expanded)
{
    const auto count = [] { return QString::number(Glance::bypassed().size()); };
    const View chevron = turningSymbol(
        "chevron.right", [=] { return (*expanded)() ? 90 : 0; }, panelSpring)
                             .font(Font{10}.semibold())
                             .ink(Ink::secondary);
    View header =
        HoverRow(hstack({.spacing = 6}, text("Bypass on").ink(Ink::secondary),
                     text(count).font(Font::caption.semibold().tabular()).ink(Ink::orange), spacer(8), chevron)
                     .font(Font::caption.semibold()),
            [=] { *expanded = !expanded->peek(); });
    // HoverRow must give a view that is a Button, since the result is used without a check. The
    // value tells assistive technology what sighted users see from the chevron.
    header.as<Button>()->value = [=] { return (*expanded)() ? "expanded" : "collapsed"; };
    return header.accessibleName([=] { return "Bypass on for " + count() + (count() == u"1" ? " entry" : " entries"); })
        .padding(0, 3, 0, 0);
}

// The activity must name an entry, as the name is dereferenced at once; RecentRow checks this
// before it calls.
View entryLine(const Activity& activity)
{
    return switchOn([activity] { return Glance::entry(activity); },
        [recorded = *activity.entry](const std::optional<Entry>& entry) {
            // An entry that the vault has shows its own icon and present name. Without one, a
            // blank entry's look and the recorded name stand in, so the line never goes empty for
            // want of a match.
            return hstack({.spacing = 5}, iconOf(entry.value_or(Entry()), recorded, 13),
                text(entry ? entry->name : recorded).lineLimit(1))
                .font(Font::caption)
                .ink(Ink::secondary);
        });
}

}  // namespace

View PanelButton(const QString& title, Action action, const QKeySequence& shortcut)
{
    View keys = shortcut.isEmpty() ? View() : text(shortcutHint(shortcut)).ink(Ink::tertiary);
    // The accessible name is the title alone, without the shortcut hint.
    return HoverRow(hstack({.margins = {0, 1}}, text(title), spacer(), keys), std::move(action)).accessibleName(title);
}

View SectionTitle(const QString& title)
{
    return text(title).font(Font::caption.semibold()).ink(Ink::secondary).padding(14, 8, 14, 3);
}

View NowRow(const Activity& activity)
{
    // One colour per agent serves both the dot and, at 14 percent, the row's background.
    const Color color = AgentStyle::color(activity.agent);
    return hstack({.spacing = 8, .margins = {10, 7}}, LiveDot(color), agentAndVerb(activity),
        activity.entry ? text(*activity.entry).ink(Ink::secondary).lineLimit(1) : View(), spacer(4),
        text("now").ink(Ink::secondary).hugWidth())
        .font(Font::callout)
        .background(color.opacity(0.14), 8);
}

View BypassSection(std::function<void(const Entry&)> open)
{
    // Held by a shared pointer because the header and the rows both keep it after this function
    // has returned. Another section gets a flag of its own.
    const auto expanded = std::make_shared<Property<bool>>();
    const auto row = [open](const Entry& entry) { return BypassRow(entry, [=] { open(entry); }); };
    const auto rows = [=] {
        return fading(scrollView(vstack({.spacing = 0}, each(Glance::bypassed, row)), {.maxHeight = unbounded}),
            {.spring = panelSpring});
    };
    return vstack({.spacing = 0}, bypassHeader(expanded), when([=] { return (*expanded)(); }, rows));
}

View RemoteLockedRow(Action action)
{
    return HoverRow(hstack({.spacing = 10}, symbol("iphone.slash").font(Font::body.medium()).ink(Tint::orange).size(20),
                        text("remote is off: too many wrong PINs").lineLimit(1)),
        std::move(action))
        .padding(0, 2, 0, 0);
}

View RecentRow(const Activity& activity, Action action)
{
    // The avatar is marked as failed only when the action is neither ok nor pending: one that
    // still waits has ok unset too and must not look like a failure. The entry line is left out
    // for a record without an entry.
    return HoverRow(hstack({.spacing = 10}, AgentAvatar(activity.agent, 22, !activity.ok && !activity.pending),
                        vstack({.spacing = 2}, agentAndVerb(activity), activity.entry ? entryLine(activity) : View()),
                        spacer(8), text(Glance::when(activity.ts)).font(Font::caption).ink(Ink::tertiary).hugWidth()),
        std::move(action));
}

}  // namespace zelk::menubar
