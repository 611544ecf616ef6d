// The text of a secure note.
#include "features/entry/sections/Rows.h"

namespace zelk::Sections {
namespace {

// The hint is chosen once, when the editor is built, while the eye's visibility is read again as
// the draft changes. The row keeps a least height of 24, so the editor below does not move when
// the eye goes.
View noteEditor(const Edit& edit)
{
    const QString hint = edit->subject().isNew() ? "agents can read it only if you let them (Access)"
                                                 : "saved, type to replace it or show it first";
    const View eye = IconButton("eye", "show the saved note (Touch ID)", [=] { edit->showSaved(Fields::note); });
    constexpr int leastLines = 9;
    return vstack({.spacing = 8, .margins = 14},
        hstack(text(hint).font(Font::caption).ink(Ink::secondary), spacer(), View(eye).visible([=] {
            return edit->keepsSaved(Fields::note);
        })).minHeight(24),
        textEditor({}, binding(edit, Fields::note.key), leastLines)
            .holdsSecret()
            .accessibleName("Note")
            .padding(8)
            .background(Palette::field, 8));
}

View noteText(const std::optional<QString>& note)
{
    // Laying out a long note whole would stall the window.
    constexpr int longestWhole = 20'000;
    // A note of exactly 20,000 UTF-16 units is still laid out whole; one of 20,001 goes to
    // longText. The null check must come first, since a hidden note has no size to ask for.
    if (note && note->size() > longestWhole)
        return longText(*note).holdsSecret().accessibleName("Note");
    // Only a null note reads "hidden". A note that is shown but empty gives an empty text.
    return note ? text(*note).selectable() : text("hidden").ink(Ink::secondary);
}

}  // namespace

View noteBlock(const Detail& detail, const Edit& edit)
{
    if (edit)
        return Block("Note", {}, noteEditor(edit));
    return Block("Note", {},
        hstack({.spacing = 6, .margins = 14, .align = Align::baseline},
            switchOn([=] { return detail->reading->shown(Fields::note); }, noteText), spacer(),
            hstack({.spacing = 6}, secretButtons(detail, Fields::note)).padding(0, -4)));
}

}  // namespace zelk::Sections
