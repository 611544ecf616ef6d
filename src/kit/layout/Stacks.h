// Arranging views. Children are views or widgets; an empty view, a hidden one and an empty stack take no room.
//
// A child gets its natural size. Where room is short the longest shrink first (text wraps or is cut); what is left
// over goes to children that grow (fields, `fillWidth()`), and after those to spacers.
#pragma once

#include "kit/layout/Arrangements.h"
#include "kit/layout/Stack.h"
#include "kit/layout/View.h"

namespace zelk {

template <typename T>
concept ViewLike = std::convertible_to<T, View>;

View hstack(const StackOptions& options, const Views& children);
View vstack(const StackOptions& options, const Views& children);

/// `hstack({.spacing = 10, .margins = {24, 14}, .align = Align::baseline}, a, spacer(), b)`
View hstack(const StackOptions& options, ViewLike auto... children)
{
    return hstack(options, Views{View(children)...});
}
View hstack(ViewLike auto... children)
{
    return hstack(StackOptions(), Views{View(children)...});
}
View vstack(const StackOptions& options, ViewLike auto... children)
{
    return vstack(options, Views{View(children)...});
}
View vstack(ViewLike auto... children)
{
    return vstack(StackOptions(), Views{View(children)...});
}

/// Children over one another, the last on top; as large as the largest. See also `View::overlay`.
View zstack(const Views& children, Align horizontal = Align::center, Align vertical = Align::center);
View zstack(ViewLike auto... children)
{
    return zstack(Views{View(children)...});
}

/// Rows of equal columns, or without `columns` a flow that wraps like words.
View grid(const GridOptions& options, const Views& children);
View grid(const GridOptions& options, ViewLike auto... children)
{
    return grid(options, Views{View(children)...});
}

/// Several views as one, which count singly in the stack or card that they are put into.
View group(const Views& members);
View group(ViewLike auto... members)
{
    return group(Views{View(members)...});
}

View spacer(int least = 0);
/// A hairline across a column.
View divider(double opacity = 1);
/// A hairline as tall as it is allowed to be: give it a `height`, or its row a `hugHeight`.
View verticalDivider(double opacity = 1);

/// Paints into the room it is given; properties read while painting are followed.
View canvas(Paint paint);
/// A filled shape that takes the room it is given: `shape(Tint::green, capsule).size(7)` is a dot.
View shape(Value<Color> fill, double radius = 0);

}  // namespace zelk
