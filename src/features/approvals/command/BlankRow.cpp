/*
 * Lays out the input for one blank: its name with a Remember box, the field, and, where the
 * request allows it, an offer to reuse a value saved elsewhere. All parts read and write the same
 * BlankInput through references, so they stay in step without state of their own.
 */
#include "features/approvals/command/BlankRow.h"

#include "features/approvals/DialogParts.h"

namespace zelk {
namespace {

// While a stored value is reused the field is disabled, so nothing can be typed that setReused()
// has just cleared.
View field(BlankInput& input, bool focused)
{
    return Field([&input] { return input.prompt(); }, input.text, false, true)
        .secure([&input] { return input.masked(); })
        .enabled([&input] { return !input.reused(); })
        .accessibleName(input.blank.name)
        .focused(focused);
}

View eyeButton(BlankInput& input)
{
    return IconButton([&input] { return input.shown() ? "eye.slash" : "eye"; },
        [&input] { return input.shown() ? "hide it" : "show it"; }, [&input] { input.shown = !input.shown(); })
        .accessibleName([&input] { return (input.shown() ? "hide " : "show ") + input.blank.name; });
}

// Names the first use and counts the rest: three uses give the first "and 2 more".
TextRuns otherUses(const QStringList& uses)
{
    const QString assurance = ". zelk won't use it here unless you tick this.";
    if (uses.isEmpty())
        return {{"you haven't used it in a command yet" + assurance}};
    const QString more = uses.size() > 1 ? " and " + QString::number(uses.size() - 1) + " more" : QString();
    return {
        {"it's saved for "}, {.text = uses.first(), .mono = true, .background = Palette::field}, {more + assurance}};
}

// Needs blank.elsewhere to be set. The box goes through setReused() and not straight to a
// property, because ticking it must also clear the typed text.
View reuseOffer(BlankInput& input)
{
    return vstack({.spacing = 3, .margins = {4, 0}},
        checkBox("Use the “" + input.blank.name + "” you saved",
            {[&input] { return input.reused(); }, [&input](bool ticked) { input.setReused(ticked); }})
            .font(Font::subheadline),
        styledText(otherUses(*input.blank.elsewhere)).font(Font::caption).ink(Ink::tertiary).lineLimit(3, Cut::middle));
}

}  // namespace

View blankRow(BlankInput& input, bool focused)
{
    return vstack({.spacing = 7},
        hstack(smallLabel(input.blank.name), spacer(),
            checkBox("Remember", input.remember)
                .accessibleName("Remember " + input.blank.name)
                .font(Font::subheadline)
                .ink(Ink::secondary)
                .hugWidth()
                .padding(4, 0)),
        hstack({.spacing = 6}, field(input, focused), input.blank.secret ? eyeButton(input) : View()),
        input.blank.elsewhere ? reuseOffer(input) : View());
}

}  // namespace zelk
