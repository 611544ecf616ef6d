// QR codes made by qrencode, so that our reading is checked against someone else's writing.
#pragma once

#include <QImage>
#include <QStringList>

namespace zelk {

/// `options` are qrencode's own: "--size=2", "--foreground=FFFFFF".
QImage qrPicture(const QByteArray& payload, const QStringList& options = {});

}  // namespace zelk
