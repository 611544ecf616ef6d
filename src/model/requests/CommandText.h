// A command as the user must see it before allowing it.
#pragma once

#include <QString>

namespace zelk {

/// Writes out, as "<U+202E>", each character that is not drawn and so could make a command read as another: those
/// that reorder the text around them, and controls other than the line feed and the tab.
QString withControlsShown(const QString& command);

}  // namespace zelk
