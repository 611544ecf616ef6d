// Where the user types. Each shows its binding and writes every edit to it; the caret stays put when the binding
// rewrites the text. Chain `focused`, `onFocus`, `onSubmit`, `secure` or `inlineField` onto them.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// A bare line of input, exactly as tall as a line of text, in the font around it. It grows to the width on offer.
View textField(Value<QString> placeholder, Binding<QString> text);
View secureField(Value<QString> placeholder, Binding<QString> text);

/// The application's input: a line on a rounded, tinted background.
View Field(Value<QString> placeholder, Binding<QString> text, bool secure = false, bool mono = false);

/// For the PIN of remote approvals. It hides what is typed, and filters nothing.
View PINInput(Value<QString> placeholder, Binding<QString> text);

/// A capsule with a magnifying glass, and a button that empties it.
View searchField(const Value<QString>& placeholder, const Binding<QString>& text);

/// Bare input of several lines, as tall as its text but at least `leastLines`. A very long text scrolls.
View textEditor(Value<QString> placeholder, Binding<QString> text, int leastLines = 1);

/// A text to read and select, as tall as an editor's. Only the lines in view are laid out, so a note of megabytes
/// shows at once.
View longText(Value<QString> text);

}  // namespace zelk
