// The application's buttons. Chain `onClick`, `enabled`, `isDefault`, `cancels` or `shortcut` onto them.
// Any other view becomes a button without a look of its own through `View::onClick`.
#pragma once

#include "core/Task.h"
#include "kit/layout/View.h"

namespace zelk {

/// An ordinary button: its label on a faint capsule, in the font and ink around it.
View SoftButton(Value<QString> title, Value<QString> symbolName = {});
View SoftButton(View label);

/// The one main action of a dialog or sheet.
View PrimaryButton(Value<QString> title, Value<QString> symbolName = {});
View PrimaryButton(View label);

/// A main action that destroys something.
View DestructiveButton(Value<QString> title);

/// Just its title, in the font and ink around it.
View PlainButton(Value<QString> title);

View IconButton(Value<QString> symbolName, Value<QString> help, Action action);

/// A shortcut's keys as this desktop names them, for a hint: Control, where a Mac has Command.
QString shortcutHint(const QKeySequence& keys);

/// Copies what `value` yields, if it yields anything, and says "copied" for a moment.
/// `value` is kept alive while it runs, so it may be a coroutine lambda.
View CopyButton(Value<QString> help, std::function<Task<std::optional<QString>>()> value, bool concealed = false,
    std::optional<Duration> clearAfter = {});
/// For a text that is at hand.
View CopyButton(
    Value<QString> help, Value<QString> value, bool concealed = false, std::optional<Duration> clearAfter = {});

}  // namespace zelk
