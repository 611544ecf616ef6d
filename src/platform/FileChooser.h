// The desktop's own panel for choosing a file or a folder, where it offers one.
#pragma once

#include "core/Task.h"

#include <QString>

namespace zelk {

struct FileQuestion {
    enum class Kind { file, folder, saving };

    Kind kind = Kind::file;
    /// A few words for the title bar.
    QString title;
    /// What the panel asks for, in a sentence; it may be empty.
    QString message;
    /// The title of the button that accepts; empty for the usual one.
    QString prompt;
    /// Where it starts; empty for the desktop's choice, or in our own panel the home folder.
    QString folder;
    /// For saving: the suggested name.
    QString fileName;
    /// For saving: the MIME type that the file will have; empty for any.
    QString type;
    /// The native window that it belongs to, or 0.
    quint64 window = 0;
};

/// The chosen path, or nothing when the user cancelled.
using FileAnswer = std::optional<QString>;

class FileChooser {
public:
    virtual ~FileChooser() = default;

    /// Nothing when the desktop has no chooser of its own; then the application shows its own panel.
    virtual Task<std::optional<FileAnswer>> choose(FileQuestion question) = 0;
};

}  // namespace zelk
