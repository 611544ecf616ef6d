// Asking the user for a file or a folder, in the desktop's own chooser where it has one, else in a panel of ours.
// Each gives its path, or nothing when the user cancels.
#pragma once

#include "core/Task.h"
#include "platform/FileChooser.h"

#include <QString>

class QWidget;

namespace zelk {

/// What the panel shows and suggests. Its kind and window are set by the function that asks.
using FilePanel = FileQuestion;

using ChosenPath = OneShot<std::optional<QString>>;

/// They block the whole application, or only the window of `owner`, with which they also go. The desktop's chooser
/// blocks nothing: while it is up, another question takes its place in front, and the first gives nothing.
ChosenPath chooseFile(const FilePanel& panel, QWidget* owner = nullptr);
ChosenPath chooseFolder(const FilePanel& panel, QWidget* owner = nullptr);
/// Asks before an existing file is chosen.
ChosenPath chooseSavePath(const FilePanel& panel, QWidget* owner = nullptr);

}  // namespace zelk
