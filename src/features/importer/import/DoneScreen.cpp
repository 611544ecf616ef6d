/*
 * Closes an import with its result and, as long as a source file is known, a warning that offers
 * to move that file to the Trash.
 */
#include "features/importer/UnderlinedButton.h"
#include "features/importer/import/Screens.h"
#include "kit/Kit.h"

#include <QFileInfo>

namespace zelk {
namespace {

View exportWarning(const std::shared_ptr<Import>& state, const QString& path)
{
    return grid({.spacing = 8, .rowSpacing = 4},
        text("the export file holds your secrets unencrypted.").ink(Ink::secondary),
        underlinedButton("Move " + QFileInfo(path).fileName() + " to Trash", [=] { state->trashSourceFile(); }))
        .font(Font::callout);
}

}  // namespace

View doneScreen(const std::shared_ptr<Import>& state, const Action& close)
{
    // A missing result leaves the label's text empty. Done only calls `close` and does not touch
    // the file.
    return group(label(state->result().value_or(""), "checkmark.circle.fill").ink(Ink::green),
        whenSome([=] { return state->sourceFile(); }, std::bind_front(exportWarning, state)),
        hstack(spacer(), PrimaryButton("Done").isDefault().onClick(close)));
}

}  // namespace zelk
