// The page of one entry, toolbar included. It follows the store and the main window's edit state by itself.
#pragma once

#include "model/Kind.h"

class QWidget;

namespace zelk {

/// For an entry that the store lists. All that was revealed or typed goes with the page.
/// `beside` becomes the last item of the toolbar while the entry is only shown.
QWidget* entryPage(const QString& id, QWidget* beside = nullptr);
QWidget* newEntryPage(Kind kind);

}  // namespace zelk
