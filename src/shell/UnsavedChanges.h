// The question that protects unsaved typing.
#pragma once

#include "core/Task.h"

#include <QString>

class QWidget;

namespace zelk {

/// In the order of the buttons.
enum class UnsavedChanges { save, discard, keepEditing };

/// Asks "Save your changes?" in a sheet on `window` or, with none, of the whole application.
Task<UnsavedChanges> askAboutUnsavedChanges(QString detail, QWidget* window = nullptr);

}  // namespace zelk
