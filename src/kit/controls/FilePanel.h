// Asking the user for a file or a folder, in the desktop's own chooser where it has one, else in a panel of ours.
// Each gives its path, or nothing when the user cancels.
#pragma once

#include "core/Task.h"

#include <QString>

class QWidget;

namespace zelk {

struct FilePanel {
    /// A few words for the title bar.
    QString title;
    /// What the panel asks for, in a sentence.
    QString message;
    /// The title of the button that accepts; empty for the usual one.
    QString prompt;
    /// Where it starts; empty for the home folder.
    QString folder;
    /// For saving: the suggested name.
    QString fileName;
    /// For saving: the MIME type of the file; empty for any.
    QString type;
};

using ChosenPath = OneShot<std::optional<QString>>;

/// They block the whole application, or only the window of `owner`, with which they also go. While one is up,
/// another gives nothing at once.
ChosenPath chooseFile(const FilePanel& panel, QWidget* owner = nullptr);
ChosenPath chooseFolder(const FilePanel& panel, QWidget* owner = nullptr);
/// Asks before an existing file is chosen.
ChosenPath chooseSavePath(const FilePanel& panel, QWidget* owner = nullptr);

}  // namespace zelk
