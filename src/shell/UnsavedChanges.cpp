/*
 * Asks through a three-button alert and converts the pressed button's index to the enum.
 */
#include "shell/UnsavedChanges.h"

#include "kit/controls/Alert.h"

namespace zelk {

Task<UnsavedChanges> askAboutUnsavedChanges(QString detail, QWidget* window)
{
    const AlertAnswer answer = co_await showAlert(
        {"Save your changes?", std::move(detail), {{"Save"}, {"Don't Save", true}, {"Keep Editing"}}}, window);
    // Buttons and enumerators must keep one order: index 1, "Don't Save", is `discard`.
    co_return UnsavedChanges(answer.button);
}

}  // namespace zelk
