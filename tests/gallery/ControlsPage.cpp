/*
 * Puts the kit's buttons, choices, fields and indicators on one page, in their enabled, disabled,
 * selected and empty states. The controls edit sample state that belongs to this page alone, so
 * they react to clicks without any service behind them. Four functions build a group each, and the
 * page stacks them.
 */
#include "gallery/Gallery.h"

namespace zelk {
namespace {

View buttons()
{
    // The alert and the menu are wrapped in functions, so nothing opens while the page is being
    // built.
    const auto ask = [] {
        showAlert({"Save your changes?", "what you typed here will be lost.",
            {{"Save"}, {"Don't Save", true}, {"Keep Editing"}}, "Don't ask again"});
    };
    const auto items = [] {
        return MenuItems{{.title = "New Login", .symbol = "person.crop.circle", .shortcut = QKeySequence::New},
            {.title = "<b>x</b> & %1", .symbol = "creditcard"}, MenuItem::separator(),
            {.title = "Agents", .submenu = {{.title = "Ask", .checked = true}, {.title = "Auto", .checked = false}}},
            {.title = "Not Now", .enabled = false}, {.title = "Delete…", .symbol = "trash", .destructive = true}};
    };
    // Copies of this binding share one state. The click sets it to true through its own copy, and
    // the popover, which watches another, opens.
    const Binding<bool> popover = sample(false);
    return vstack(hstack(SoftButton("Alert…").onClick(ask), SoftButton("Disabled").enabled(false),
                      PrimaryButton("Allow", "touchid"), PrimaryButton("Allow").enabled(false),
                      DestructiveButton("Delete"), IconButton("eye", "show", {}), CopyButton("copy", "sample")),
        hstack(menuButton(SoftButton("Menu", "plus"), items),
            withPopover(SoftButton("Popover").onClick([=] { popover.set(true); }), popover,
                [] { return text("something more to know").padding(14); }),
            SoftButton("File…").onClick(
                [] { chooseFile({.title = "Import", .message = "pick a password manager export"}); }),
            PlainButton("See all").font(Font::caption).ink(Ink::secondary)));
}

View choices()
{
    // A choice is picked by its value and not by its place: sample(2) selects "Bypass" because its
    // value is 2. Here the two happen to agree.
    const QList<Choice<int>> policies{{0, "Ask", "touchid", Tint::pink}, {1, "Auto", "checkmark"},
        {2, "Bypass", "bolt.fill", Tint::orange}, {3, "Never", "nosign"}};
    // Every call of sample makes a new state, so the two rows of pills and the picker share the
    // list of policies but not the selection.
    return vstack({.spacing = 10}, Pills(policies, sample(1)),
        hstack({.spacing = 12}, Pills(policies, sample(0), true), picker(policies, sample(2))),
        hstack({.spacing = 12}, toggleSwitch(sample(true)), toggleSwitch(sample(false)),
            toggleSwitch(sample(true), true), checkBox("Remember", sample(true)),
            checkBox("Small", sample(false)).font(Font::subheadline),
            checkBox("Disabled", sample(true)).enabled(false)),
        disclosure("Details", sample(true), [] { return text("what was folded away").ink(Ink::secondary); }));
}

View fields()
{
    // The type is spelled out as QString because a bare literal would be deduced as const char*,
    // and the field would get a binding of the wrong type. The text "octocat -> != 0O" brings out
    // what a monospaced font does with arrows and operators, and how it tells zero from the letter
    // O. It appears once as text to select and once in a field.
    return Card(Row("Name", Field("Name", sample<QString>("GitHub"))).padding(14, 10),
        Row("Password", hstack(Field("Password", sample<QString>("hunter22"), true), IconButton("eye", "show", {})))
            .padding(14, 10),
        Row("Key", Field("ABCDE-FGHJK", sample<QString>({}), false, true), text("a hint").font(Font::caption))
            .padding(14, 10),
        Row("Read", text("octocat -> != 0O").font(Font::body.mono()).selectable()).padding(14, 10),
        Row("Edited", textField("name", sample<QString>("octocat -> != 0O")).font(Font::body.mono()).inlineField())
            .padding(14, 10),
        Row("Note", textEditor("a note", sample<QString>("first line\nsecond line"), 3).inlineField()).padding(14, 10));
}

View indicators()
{
    // The two deadlines are moments, not durations. They are counted from when the page is built,
    // so they start at 3 minutes 11 seconds and at 7 seconds and run down from there.
    return grid({.spacing = 14}, CodeText("418215", 30, QFont::DemiBold), Ring(70, 34, true), Ring(4, 28, true),
        CodeText("11174401", 13), Ring(45, 14), ClosesIn(Clock::now().addSecs(191)), ClosesIn(Clock::now().addSecs(7)),
        LiveDot(Tint::orange), spinner());
}

const GalleryPage page("controls",
    [] { return vstack({.spacing = 20, .margins = 24}, buttons(), choices(), fields(), indicators()).width(620); });

}  // namespace
}  // namespace zelk
