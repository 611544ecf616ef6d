/*
 * Small builders that wrap a value in a view with the settings' common fonts, inks and spacing;
 * they keep no state, and changing texts come in as Values.
 */
#include "features/settings/SettingsParts.h"

#include "kit/Kit.h"

namespace zelk {

View CopyLine(const Value<QString>& line)
{
    return hstack({.spacing = 8, .margins = {10, 4, 4, 4}},
        text(line).font(Font::callout.mono()).lineLimit(1, Cut::middle).selectable().fillWidth(),
        CopyButton("copy", line).accessibleName([line] { return "copy " + line(); }))
        .background(Palette::field, 7);
}

View inPlace(const QString& word)
{
    return label(word, "checkmark.circle.fill").ink(Ink::green);
}

View dottedStatus(const Value<QString>& status, const Value<Color>& color)
{
    return hstack({.spacing = 6}, shape(color, capsule).size(7), text(status).ink(Ink::secondary).lineLimit(4));
}

View problemOr(const Value<std::optional<QString>>& problem, Color color, const QString& note)
{
    return switchOn(problem, [=](const std::optional<QString>& said) {
        // Presence decides, not content: an empty message still replaces the note. With neither a
        // problem nor a note the view is empty.
        if (said)
            return View(text(*said).ink(color).lineLimit(8));
        return note.isEmpty() ? View() : text(note);
    });
}

}  // namespace zelk
