// The containers that nearly every window is assembled from.
#pragma once

#include "kit/layout/Stacks.h"

namespace zelk {

/// A rounded, faintly filled panel with a thin divider between its children. Each child brings its own padding.
View Card(const Views& rows);
View Card(ViewLike auto... rows)
{
    return Card(Views{View(rows)...});
}

/// A card that pads each child itself, and puts it at the leading edge.
View paddedCard(Insets rowInsets, const Views& rows);

/// The line that a card draws between its children, for rows that are built inside one child.
View cardDivider();

/// A titled section: a caption line, with `accessory` (which may be `{}`) at its end, above a card.
View Block(Value<QString> title, View accessory, const Views& rows);
View Block(Value<QString> title, View accessory, ViewLike auto... rows)
{
    return Block(std::move(title), accessory, Views{View(rows)...});
}

/// A labelled line: a caption in a fixed column beside its content, which stands in a column of its own.
View Row(Value<QString> label, const Views& content);
View Row(Value<QString> label, ViewLike auto... content)
{
    return Row(std::move(label), Views{View(content)...});
}

struct PlaceholderAction {
    QString title;
    Action run;
};

/// The empty or failed state of a pane, which it fills.
View Placeholder(Value<QString> symbolName, Value<QString> title, Value<QString> detail = {},
    std::optional<PlaceholderAction> action = {});

}  // namespace zelk
