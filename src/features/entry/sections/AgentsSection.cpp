// Who may use the entry, and how.
#include "features/entry/EntryAccess.h"
#include "features/entry/sections/Rows.h"
#include "shell/UIState.h"

namespace zelk::Sections {
namespace {

// Called through `switchOn` with a set of options, so the pills are built for that set, while the
// chosen one is read through the binding. A choice goes straight to `access`, and nothing is kept
// here.
View accessPills(const EntryAccess& access, const QList<Policy::Option>& options)
{
    QList<Choice<QString>> choices;
    for (const auto& [policy, label] : options) {
        const auto tint = policy == u"bypass" ? std::optional(Tint::orange) : std::nullopt;
        choices.append({policy, label, Policy::symbol(policy).value_or(QString()), tint});
    }
    return Pills<QString>(
        choices, {[=] { return access.access(); }, [=](const QString& choice) { access.choose(choice); }})
        .accessibleName("Access")  // rebuilt as the options change, after the row has named what it holds
        .hugWidth();
}

// Gets a bypass that is still running: `accessRow` feeds it from `activeBypass()`, whose readers
// are notified once the end has passed, and the line goes then without a new listing.
View bypassLine(const Bypass& bypass)
{
    return label(bypassNote(bypass), "checkmark.seal.fill")
        .font(Font::caption)
        .ink(Ink::tertiary)
        .help(bypassHelp(bypass));
}

View accessRow(const Detail& detail, const EntryAccess& access)
{
    const Kind kind = detail->subject->kind();
    return row("Access",
        vstack({.spacing = 6, .margins = {0, 0, 0, 2}},
            switchOn([=] { return access.accessOptions(); }, std::bind_front(accessPills, access)),
            text([=] { return Policy::help(access.access(), kind); }).font(Font::caption).ink([=] {
                // The Mac password with `auto` is the one case in orange. Other kinds keep the
                // secondary ink whatever their policy.
                return kind == Kind::mac && access.access() == u"auto" ? Ink::orange : Ink::secondary;
            }),
            whenSome([=] { return detail->subject->activeBypass(); }, bypassLine)));
}

View scriptsRow(const EntryAccess& access)
{
    // The switch, the sentence and the warning share this one reading, so they can't disagree
    // about the state.
    const auto on = [=] { return access.scripts(); };
    return switchRow(
        "Scripts", {on, [=](bool wanted) { access.setScripts(wanted); }},
        [=] {
            return on() ? "zelk run can pass its values to programs" : "zelk run can't pass its values to programs";
        },
        text("a program the agent runs could print them, so the agent can end up seeing them. "
             "turn on only for entries that's fine for.")
            .ink(Ink::orange)
            .visible(on));
}

View notificationsRow(const Detail& detail, const EntryAccess& access)
{
    // The switch shows the opposite of what is stored: `quiet` true is drawn as off. Both
    // directions have to negate, so turning the switch on calls `setQuiet(false)`.
    const auto quiet = [=] { return detail->subject->entry().quiet; };
    return switchRow(
        "Notifications", {[=] { return !quiet(); }, [=](bool wanted) { access.setQuiet(!wanted); }},
        [=] {
            return quiet() ? "no notification when agents use it without asking"
                           : "a notification when agents use it without asking, with Stop";
        },
        text("it still shows in Activity, but you won't get a Stop button for it.").visible(quiet));
}

// The kind is read once and settles which rows exist at all: 2FA for a login, Scripts for kinds
// that aren't asked for at each use. Whether agents can use the entry may change while the page is
// up, so the limits and the notifications sit in `when` and come and go with it.
View agentRows(const Detail& detail, const Edit& edit)
{
    const EntryAccess access(detail->subject, edit);
    const Kind kind = detail->subject->kind();
    const auto usable = [=] { return access.usableByAgents(); };
    return Block("Agents", {}, accessRow(detail, access),
        when(usable, [=] { return row("Only for", LimitsEditor(detail)); }),
        kind == Kind::login ? row("2FA", twoFAValue(detail, edit)) : View(),
        eachUse(kind) ? View() : scriptsRow(access), when(usable, [=] { return notificationsRow(detail, access); }));
}

View privateNote(const Detail& detail)
{
    // The button starts an edit of this same entry, and an edit is what makes `agentsBlock` take
    // its other branch, so the note gives way to the rows.
    return Card(hstack({.spacing = 14, .margins = 14},
        symbol("lock.fill").font(Font{14}).ink(Ink::secondary).size(32).background(Palette::field, capsule),
        vstack({.spacing = 2}, text("Only you can use this code").weight(QFont::Medium),
            text("add its website or app and it becomes a login your agents can use.")
                .font(Font::callout)
                .ink(Ink::secondary))
            .fillWidth(),
        SoftButton("Make It a Login").onClick([=] { UIState::shared().startEdit(detail->subject->entry()); })));
}

}  // namespace

View agentsBlock(const Detail& detail, const Edit& edit)
{
    // `edit` is fixed when the block is built, but `library` is read from the entry anew, so an
    // imported code that gets listed as a login swaps the note for the rows by itself.
    return when([=] { return !edit && detail->subject->entry().library; }, [=] { return privateNote(detail); },
        [=] { return agentRows(detail, edit); });
}

}  // namespace zelk::Sections
