// The grouped form of a settings page: sections of labelled rows.
#pragma once

#include "kit/layout/Stacks.h"

namespace zelk {

/// Its sections in a scrolling column.
View groupedForm(const Views& sections);
View groupedForm(ViewLike auto... sections)
{
    return groupedForm(Views{View(sections)...});
}

struct SectionOptions {
    Value<QString> header;
    /// Small and secondary, unless it has a font and ink of its own.
    View footer;
};

/// A card that pads each of its rows, which may be any views.
View formSection(const SectionOptions& options, const Views& rows);
View formSection(const SectionOptions& options, ViewLike auto... rows)
{
    return formSection(options, Views{View(rows)...});
}

/// A title, with an optional second line, and `value` at the trailing end. The title names a nameless control.
View formRow(Value<QString> title, View value);
View formRow(Value<QString> title, Value<QString> subtitle, View value);
/// The same with any view as its label.
View formRowWith(View label, View value);
/// A label's second line, left out while it is empty.
View formSubtitle(const Value<QString>& subtitle);
/// What stands under a section's card.
View formFooter(View content);

View formToggle(Value<QString> title, Binding<bool> on);
/// The subtitle also describes the switch to a screen reader.
View formToggle(Value<QString> title, Value<QString> subtitle, Binding<bool> on);

}  // namespace zelk
