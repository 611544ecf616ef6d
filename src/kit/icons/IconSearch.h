// Looks for a site's icon on the web: its touch icon, the icons that its home page declares, its favicon.
#pragma once

#include "core/Task.h"

#include <QImage>
#include <QPointer>

namespace zelk::IconSearch {

/// Null when none was found. The requests run one after another, and end when `owner` does.
Task<QImage> fetch(QString host, QPointer<QObject> owner);

}  // namespace zelk::IconSearch
