/*
 * Shows how the kit sets text: its sizes and inks, how long lines wrap or are cut, and the symbols
 * that stand beside text. The same sentence runs through several constraints, so the ways of
 * fitting it can be compared.
 */
#include "gallery/Gallery.h"

namespace zelk {
namespace {

View scale()
{
    // The digits "1111 0808" show tabular figures: with equal widths, the ones take as much room
    // as the zeros and eights.
    return grid({.spacing = 14}, text("Large title").font(Font::largeTitle.bold()),
        text("Title").font(Font{21}.semibold()), text("Headline").font(Font::headline), text("Body"),
        text("Callout").font(Font::callout).ink(Ink::secondary), text("Caption").font(Font::caption).ink(Ink::tertiary),
        text("Mono").font(Font::body.mono()), text("1111 0808").font(Font::body.tabular()));
}

View wrapping()
{
    // The two literals are joined by the compiler into one sentence, long enough to need more than
    // one line in this block.
    const QString sentence = "agents can only use zelk while it's running. closing the window keeps it running; "
                             "quitting stops it, and so does logging out of this desktop for the evening.";
    // The label may wrap freely. In the row with the button the text has one line and must give
    // way, so the button stays whole. The doubled sentence gets two lines and loses its middle,
    // which keeps both its start and its end readable. The tag and "%1" in the last line must
    // appear as typed.
    return Block("Wrapping and cutting", PlainButton("See all").font(Font::caption).ink(Ink::secondary),
        styledText({{.text = "claude", .ink = Tint::orange}, {" wants to use your "},
                       {.text = "GitHub", .underline = TextRun::Underline::dotted}, {" login on "},
                       {.text = "a new site", .struck = true}})
            .font(Font{21}.semibold())
            .padding(14, 10)
            .fillWidth(),
        label(sentence, "exclamationmark.triangle.fill")
            .font(Font::callout)
            .ink(Tint::orange)
            .padding(14, 10)
            .fillWidth(),
        hstack({.margins = {14, 10}}, text(sentence).lineLimit(1), spacer(), SoftButton("Cut at the End")),
        text(sentence + sentence).lineLimit(2, Cut::middle).padding(14, 10).fillWidth(),
        styledText({{"<b>x</b> & %1 "}, {.text = "npm publish", .mono = true}}).padding(14, 10).fillWidth());
}

View symbols()
{
    Views all;
    // The list of names comes from the symbols themselves, so new ones appear without a change
    // here. Hovering over one tells its name.
    for (const QString& name : Symbols::names())
        all.append(symbol(name).help(name));
    return grid({.spacing = 10}, all);
}

// The symbols are built twice, the second time under a larger, heavier font, to show that they
// follow the font of the view around them.
const GalleryPage page("text", [] {
    return vstack({.spacing = 20, .margins = 24}, scale(), wrapping(), symbols(), symbols().font(Font{17}.semibold()),
        Placeholder("lock.fill", "zelk is locked",
            "unlock it to see your logins, and to let your agents use them again.", PlaceholderAction{"Unlock", {}}))
        .width(620);
});

}  // namespace
}  // namespace zelk
