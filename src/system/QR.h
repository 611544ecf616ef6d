// Finds QR codes in pictures and on the screen. What their texts mean is the caller's business.
#pragma once

#include "core/Task.h"

#include <QImage>
#include <QStringList>

namespace zelk::QR {

/// The text of every code, dark on light or light on dark. Slow for a large picture; any thread may call it.
QStringList decode(const QImage& image);

/// The codes in an image file's bytes, found off the main thread. What is no image, or too large a one, has none.
Task<QStringList> decodeData(QByteArray data);
/// The same for a file; no list at all when it cannot be read as an image.
Task<std::optional<QStringList>> decodeFile(QString path);

/// The codes on every screen, in the screens' order. Fails with a `ZelkError`.
Task<QStringList> scanScreen();

}  // namespace zelk::QR
